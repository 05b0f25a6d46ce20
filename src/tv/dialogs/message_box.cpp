/*
 * Shows a modal message and returns the command that closed it. MessageBox centres a standard box
 * and hands it to MessageBoxRect, which fills in the parameters, unifies the line breaks, enlarges
 * the box until the wrapped text fits, adds the buttons and runs the dialog. Both choose the host
 * view by the same rule, so the centred coordinates hold in the view that runs the box. Without an
 * application nothing is shown and the answer is cmCancel.
 */
#include "tv/dialogs/message_box.h"

#include <algorithm>
#include <memory>

#include "tv/dialogs/button.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/static_text.h"
#include "tv/views/application.h"
#include "tv/views/desktop.h"
#include "tv/views/hot_text.h"
#include "tv/views/palettes.h"
#include "tv/views/window.h"

namespace tv {

namespace {

struct TButtonSpec {
  std::uint16_t Flag;
  const char* Title;
  std::uint16_t Command;
};
// The order here is the order on screen from left to right, and the first entry asked for becomes
// the default button.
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
      // The LF of a CR LF pair is skipped, so "a\r\nb\rc" becomes "a\nb\nc". The bounds test
      // covers a CR at the very end.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The text sits in columns 3 .. width - 2 and rows 2 .. height - 3.
constexpr int textMarginX = 5, textMarginY = 5;

// The box r grown, up to room, until text fits in it word-wrapped: as
// narrow as it can stay, then as tall as it must. Kept about its centre.
TRect FitText(const TRect& r, const std::string& text, TPoint room) {
  const TPoint size = r.B - r.A;
  const TPoint most{std::max(size.X, room.X), std::max(size.Y, room.Y)};
  // This largest size stays in force when no width lets the text fit.
  TPoint want = most;
  for (int w = size.X; w <= most.X; ++w) {
    const int rows = static_cast<int>(LayoutStaticText(text, w - textMarginX).size());
    // Widths are tried from narrow to wide and the first that fits wins. Six rows of text need a
    // height of 11.
    if (rows + textMarginY <= most.Y) {
      want = {w, std::max(size.Y, rows + textMarginY)};
      break;
    }
  }
  if (want == size) return r;
  TPoint a{r.A.X - (want.X - size.X) / 2, r.A.Y - (want.Y - size.Y) / 2};
  // Growing about the centre can push the box over an edge, so it is moved back inside; one larger
  // than the room starts at 0.
  a.X = std::clamp(a.X, 0, std::max(room.X - want.X, 0));
  a.Y = std::clamp(a.Y, 0, std::max(room.Y - want.Y, 0));
  return TRect(a, a + want);
}

}  // namespace

// Each %s takes the next parameter, or nothing once they run out, and %% gives one percent sign.
// Other pairs stay as written: "%s: 100%% %d" with "A" gives "A: 100% %d". Inserted text is not
// scanned again.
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
  // The two low bits choose the title; the other option bits do not affect it.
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

void InsertMessageButtons(TDialog& dialog, std::uint16_t options) {
  const TPoint size = dialog.Size;
  std::vector<TButton*> buttons;
  for (const auto& b : buttonSpecs) {
    if (!(options & b.Flag)) continue;
    buttons.push_back(new TButton(TRect(0, size.Y - 3, buttonWidth, size.Y - 1), b.Title, b.Command,
                                  buttons.empty() ? bfDefault : bfNormal));
  }
  // The row can be centred only once the buttons are counted, so they were made at column 0. Two
  // buttons take 2 * 12 - 2 = 22 cells; in a width of 40 they start at 9 and 21.
  int total = static_cast<int>(buttons.size()) * (buttonWidth + 2) - 2;
  int x = std::max(1, (size.X - total) / 2);
  for (TButton* b : buttons) {
    b->Origin.X = x;
    x += buttonWidth + 2;
    dialog.Insert(b);
  }
}

std::uint16_t MessageBoxRect(const TRect& r, const std::string& msg, const std::vector<std::string>& params,
                             std::uint16_t options) {
  TProgram* app = TProgram::Application;
  if (!app) return cmCancel;
  TGroup* host = (options & mfInsertInApp) || !app->DeskTop ? static_cast<TGroup*>(app) : app->DeskTop;

  // Breaks are unified after formatting, so those inside parameters are converted too.
  const std::string text = NormalizeBreaks(FormatStr(msg, params));
  auto dialog = std::make_unique<TDialog>(FitText(r, text, host->Size), MessageBoxTitle(options));
  TPoint size = dialog->Size;
  // The lower limits keep the text view at least one cell wide and high in a tiny box.
  dialog->Insert(new TStaticText(TRect(3, 2, std::max(4, size.X - 2), std::max(3, size.Y - 3)), text));

  InsertMessageButtons(*dialog, options);
  dialog->SelectNext(false);
  return host->ExecView(dialog.get());
}

std::uint16_t MessageBox(const std::string& msg, const std::vector<std::string>& params, std::uint16_t options) {
  TProgram* app = TProgram::Application;
  if (!app) return cmCancel;
  TView* host = (options & mfInsertInApp) || !app->DeskTop ? static_cast<TView*>(app) : app->DeskTop;
  // In a host of 80 by 23 this box moves to column 20, row 7. FitText may still enlarge it about
  // that centre.
  TRect r(0, 0, 40, 9);
  r.Move(std::max(0, (host->Size.X - r.B.X) / 2), std::max(0, (host->Size.Y - r.B.Y) / 2));
  return MessageBoxRect(r, msg, params, options);
}

}  // namespace tv
