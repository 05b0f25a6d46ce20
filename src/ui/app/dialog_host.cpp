#include "ui/app/dialog_host.h"

#include "tv/views/commands.h"

namespace ui {

namespace {

// Used before the application exists: no resource file, no screen.
class TNoDialogs : public TDialogHost {
 public:
  std::uint16_t ExecResDialog(std::string_view, void*) override { return cmNoDialog; }
  bool HasDialog(std::string_view) override { return false; }
  std::uint16_t MessageBox(const std::string&, TBoxKind, std::uint16_t) override { return tv::cmCancel; }
  std::uint16_t MessageBoxRect(const tv::TRect&, const std::string&, TBoxKind, std::uint16_t) override {
    return tv::cmCancel;
  }
  std::uint16_t FileDialog(const std::string&, const std::string&, const std::string&, TFileButton,
                           std::string&) override {
    return tv::cmCancel;
  }
  std::string Print(std::string_view) override { return "no printer"; }
};

TNoDialogs noDialogs;
TDialogHost* current = &noDialogs;

}  // namespace

// The rows are joined by carriage returns: heading "H", rows "10" and "20" and footing "F" give
// "H\r10\r20\rF"; without rows it is "H\rF".
std::uint16_t TDialogHost::ListBox(const std::string& heading, const std::vector<std::string>& rows,
                                   const std::string& footing, TBoxKind kind, std::uint16_t buttons) {
  std::string text = heading;
  for (const std::string& r : rows) text += "\r" + r;
  return MessageBox(text + "\r" + footing, kind, buttons);
}

TDialogHost& DialogHost() { return *current; }

TDialogHost* SetDialogHost(TDialogHost* host) {
  TDialogHost* old = current == &noDialogs ? nullptr : current;
  current = host ? host : &noDialogs;
  return old;
}

}  // namespace ui
