#include "tv/dialogs/message_box.h"

#include <algorithm>
#include <memory>

#include "tv/dialogs/button.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/static_text.h"
#include "tv/views/application.h"
#include "tv/views/desktop.h"
#include "tv/views/palettes.h"
#include "tv/views/window.h"

namespace tv {

namespace {

struct TButtonSpec {
  std::uint16_t Flag;
  const char* Title;
  std::uint16_t Command;
};
constexpr TButtonSpec buttonSpecs[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};
constexpr int buttonWidth = 10;

// Line breaks come as CR, LF or CR LF; the static text wants LF only.
std::string NormalizeBreaks(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string FormatStr(const std::string& msg, const std::vector<std::string>& params) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < msg.size(); ++i) {
    if (msg[i] == '%' && i + 1 < msg.size()) {
      if (msg[i + 1] == 's') {
        if (next < params.size()) out += params[next];
        ++next;
        ++i;
        continue;
      }
      if (msg[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += msg[i];
  }
  return out;
}

const char* MessageBoxTitle(std::uint16_t options) {
  switch (options & 0x0003) {
    case mfError:
      return "Error";
    case mfInformation:
      return "Information";
    case mfConfirmation:
      return "Confirm";
    default:
      return "Warning";
  }
}

std::uint16_t MessageBoxRect(const TRect& r, const std::string& msg, const std::vector<std::string>& params,
                             std::uint16_t options) {
  TProgram* app = TProgram::Application;
  if (!app) return cmCancel;
  TGroup* host = (options & mfInsertInApp) || !app->DeskTop ? static_cast<TGroup*>(app) : app->DeskTop;

  auto dialog = std::make_unique<TDialog>(r, MessageBoxTitle(options));
  TPoint size = dialog->Size;
  dialog->Insert(new TStaticText(TRect(3, 2, std::max(4, size.X - 2), std::max(3, size.Y - 3)),
                                 NormalizeBreaks(FormatStr(msg, params))));

  std::vector<TButton*> buttons;
  for (const auto& b : buttonSpecs) {
    if (!(options & b.Flag)) continue;
    buttons.push_back(new TButton(TRect(0, size.Y - 3, buttonWidth, size.Y - 1), b.Title, b.Command,
                                  buttons.empty() ? bfDefault : bfNormal));
  }
  int total = static_cast<int>(buttons.size()) * (buttonWidth + 2) - 2;
  int x = std::max(1, (size.X - total) / 2);
  for (TButton* b : buttons) {
    b->Origin.X = x;
    x += buttonWidth + 2;
    dialog->Insert(b);
  }
  dialog->SelectNext(false);
  return host->ExecView(dialog.get());
}

std::uint16_t MessageBox(const std::string& msg, const std::vector<std::string>& params, std::uint16_t options) {
  TProgram* app = TProgram::Application;
  if (!app) return cmCancel;
  TView* host = (options & mfInsertInApp) || !app->DeskTop ? static_cast<TView*>(app) : app->DeskTop;
  TRect r(0, 0, 40, 9);
  r.Move(std::max(0, (host->Size.X - r.B.X) / 2), std::max(0, (host->Size.Y - r.B.Y) / 2));
  return MessageBoxRect(r, msg, params, options);
}

}  // namespace tv
