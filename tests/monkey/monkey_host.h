// The dialog host of the monkey run: file dialogs are answered from the
// random stream with paths inside the scratch directory only, so no random
// walk through the file dialog reaches the real file system; everything
// else (resource dialogs, message boxes, printing) is the application's.
#pragma once

#include <string>
#include <vector>

#include "monkey_rng.h"
#include "ui/app/dialog_host.h"

namespace monkey {

class TMonkeyHost : public ui::TDialogHost {
 public:
  // dir: the scratch directory (absolute, no trailing slash).
  TMonkeyHost(ui::TDialogHost* real, TMonkeyRng& rng, std::string dir);

  std::uint16_t ExecResDialog(std::string_view key, void* data) override;
  bool HasDialog(std::string_view key) override;
  std::uint16_t ExecResDialogTitled(std::string_view key, const std::string& title, void* data) override;
  std::uint16_t MessageBox(const std::string& text, ui::TBoxKind kind, std::uint16_t buttons) override;
  std::uint16_t MessageBoxRect(const tv::TRect& r, const std::string& text, ui::TBoxKind kind,
                               std::uint16_t buttons) override;
  std::uint16_t FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
                           ui::TFileButton button, std::string& path) override;
  std::string Print(std::string_view text) override;

  // The names a file dialog may give back, relative to the scratch directory.
  static const std::vector<std::string>& FileChoices();

  int FileDialogs = 0;
  int Prints = 0;
  int PrintFailures = 0;

 private:
  ui::TDialogHost* real_;
  TMonkeyRng& rng_;
  std::string dir_;
};

}  // namespace monkey
