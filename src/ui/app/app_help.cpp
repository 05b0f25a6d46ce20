// Help for what has the focus, on F1 anywhere (also in dialogs and menus,
// which read their events through the application), and the hint on the
// empty desktop.
#include <algorithm>

#include "tv/views/desktop.h"
#include "tv/views/menu_bar.h"
#include "tv/views/menu_view.h"
#include "tv/views/status_line.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"
#include "ui/app/help_window.h"
#include "ui/app/line_list_window.h"
#include "ui/app/start_hint.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

// A menu's item under the cursor: its command's topic; a menu that holds
// the link commands is the link's.
THelpTopic TopicOfMenu(const tv::TMenuView& m) {
  const tv::TMenuItem* it = m.Current;
  if (!it) return THelpTopic::Start;
  if (!it->SubMenu) return TopicOfCommand(it->Command);
  for (const auto& sub : it->SubMenu->Items)
    if (!sub->IsLine() && !sub->SubMenu && TopicOfCommand(sub->Command) == THelpTopic::Link) return THelpTopic::Link;
  return THelpTopic::Start;
}

}  // namespace

void MApp::GetEvent(tv::TEvent& event) {
  TApplication::GetEvent(event);
  const bool key = event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbF1;
  const bool command = event.What == tv::evCommand && event.Message.Command == cmHelp;
  if (!key && !command) return;
  event.What = tv::evNothing;
  // F1 in the help window itself changes nothing.
  if (!helpShown_) ShowHelpNow();
}

THelpContext MApp::HelpContextNow() {
  if (!dialogKeys_.empty()) return {THelpTopic::Dialog, dialogKeys_.back()};
  tv::TView* top = TopView();
  if (const auto* menu = dynamic_cast<const tv::TMenuView*>(top)) return {TopicOfMenu(*menu), {}};
  if (MenuBar && MenuBar->Active()) return {TopicOfMenu(*MenuBar), {}};
  if (top && top != this) return {THelpTopic::Dialog, {}};
  tv::TView* w = DeskTop ? DeskTop->Current : nullptr;
  if (dynamic_cast<TBasicWindow*>(w)) return {THelpTopic::ProgramView, {}};
  if (dynamic_cast<TLineListWindow*>(w)) return {THelpTopic::LineList, {}};
  return {THelpTopic::Start, {}};
}

THelpSources MApp::HelpSources() const {
  return {MenuBar ? MenuBar->Menu : nullptr, StatusLine ? StatusLine->Items() : nullptr};
}

void MApp::ShowHelpNow() {
  helpShown_ = true;
  DialogHost().ShowHelp(HelpFor(HelpContextNow(), HelpSources()));
  helpShown_ = false;
}

void MApp::ShowHelp(const THelpText& help) {
  if (!DeskTop) return;
  tv::TRect r = DeskTop->GetExtent();
  // Room around it, where the desktop is large enough.
  if (r.B.X - r.A.X > 30) r.Grow(-2, 0);
  if (r.B.Y - r.A.Y > 10) r.Grow(0, -1);
  auto w = std::make_unique<THelpWindow>(r, help);
  if (ValidView(w.get())) DeskTop->ExecView(w.get());
}

tv::TDeskTop* MApp::InitDeskTop(const tv::TRect& r) {
  tv::TDeskTop* d = TApplication::InitDeskTop(r);
  if (!d || !d->Background) return d;
  const tv::TRect bounds = d->Background->GetBounds();
  const std::uint8_t pattern = d->Background->Pattern;
  delete d->Background;
  // Nothing once the application is going: its menu bar may be gone.
  d->Background = new TStartHintBackground(
      bounds, pattern, [this] { return MyApp == this ? FirstStartHint(HelpSources()) : std::string(); });
  d->InsertBefore(d->Background, nullptr);
  return d;
}

}  // namespace ui
