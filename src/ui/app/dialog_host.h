// Where the program view and the application get their dialogs, message
// boxes and printer from. The application provides the real ones (resource
// file, platform message boxes, print command); tests put in their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/views/rect.h"
#include "ui/app/help_text.h"

namespace ui {

// Kinds of message box and their buttons.
enum TBoxKind : std::uint8_t { bkWarning, bkError, bkInformation, bkConfirmation };
enum : std::uint16_t {
  bbYes = 0x01,
  bbNo = 0x02,
  bbOK = 0x04,
  bbCancel = 0x08,
};

// The result of a resource dialog whose key the resource file lacks.
inline constexpr std::uint16_t cmNoDialog = 0xFFFF;

// What a file dialog offers as its accepting button.
enum TFileButton : std::uint8_t { fbOpen, fbOK };

class TDialogHost {
 public:
  virtual ~TDialogHost() = default;

  // Runs the dialog stored under key with its data record (may be null),
  // which is read back when it ends with cmOK. cmNoDialog when there is no
  // such dialog.
  virtual std::uint16_t ExecResDialog(std::string_view key, void* data) = 0;
  virtual bool HasDialog(std::string_view key) = 0;
  // As ExecResDialog, with the dialog's title replaced by title.
  virtual std::uint16_t ExecResDialogTitled(std::string_view key, const std::string& title, void* data) {
    (void)title;
    return ExecResDialog(key, data);
  }
  // A centred message box; the result is the button's command (cmCancel
  // for Esc).
  virtual std::uint16_t MessageBox(const std::string& text, TBoxKind kind, std::uint16_t buttons) = 0;
  // A message box with a scrolling list of rows between heading and
  // footing (the refused lines of an import). Without a list of its own a
  // host shows it all as one message box.
  virtual std::uint16_t ListBox(const std::string& heading, const std::vector<std::string>& rows,
                                const std::string& footing, TBoxKind kind, std::uint16_t buttons);
  // A message box in a fixed rectangle of the screen.
  virtual std::uint16_t MessageBoxRect(const tv::TRect& r, const std::string& text, TBoxKind kind,
                                       std::uint16_t buttons) = 0;
  // The file dialog on path (in: the proposal or wildcard; out: the full
  // path chosen). Returns the ending command.
  virtual std::uint16_t FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
                                   TFileButton button, std::string& path) = 0;
  // Hands text to the printer; "" on success, else what went wrong.
  virtual std::string Print(std::string_view text) = 0;
  // Shows a help text until it is closed; without a screen, nothing.
  virtual void ShowHelp(const THelpText& help) { (void)help; }
};

// The host in use; never null (without one every dialog is missing and
// every message box answers cmCancel).
TDialogHost& DialogHost();
// Installs a host (not owned); nullptr restores the one without dialogs.
// Returns the previous one.
TDialogHost* SetDialogHost(TDialogHost* host);

}  // namespace ui
