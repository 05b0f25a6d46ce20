// The line list window.
#include "ui/app/line_list_window.h"

#include <algorithm>

#include "tv/views/desktop.h"
#include "tv/views/scroll_bar.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

// Searches the open windows anew on each call, so no pointer to a program window is kept that
// could dangle. The result is null once that window is closed.
TBasicWindow* WindowOfSerial(int serial) {
  if (!MyApp || !MyApp->DeskTop) return nullptr;
  return dynamic_cast<TBasicWindow*>(MyApp->DeskTop->FirstThat([serial](tv::TView* v) {
    auto* w = dynamic_cast<TBasicWindow*>(v);
    return w && w->Editor && w->Editor->Serial() == serial;
  }));
}

}  // namespace

// Normal, normal when passive, focused, selected, divider: the window's
// scroller colours.
tv::TPalette TLineListBox::GetPalette() const { return tv::TPalette("\x06\x06\x07\x06\x06", 5); }

void TLineListBox::HandleEvent(tv::TEvent& event) {
  // Enter is taken before the base class sees it, and only with an entry under the focus. In an
  // empty list Range is 0 and the key goes on to the base class.
  if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEnter && Focused < Range) {
    SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  TListBox::HandleEvent(event);
}

TLineListWindow::TLineListWindow(const tv::TRect& bounds, const std::string& title, const TBasicEdit& view,
                                 std::vector<TListedLine> lines)
    : TWindow(bounds, title, tv::wnNoNumber), serial_(view.Serial()), lines_(std::move(lines)) {
  Palette = tv::wpCyanWindow;
  Options |= tv::ofTileable;
  tv::TRect r = GetExtent();
  r.Grow(-1, -1);
  List = new TLineListBox(r, 1, StandardScrollBar(tv::sbVertical | tv::sbHandleKeyboard));
  List->GrowMode = tv::gfGrowHiX | tv::gfGrowHiY;
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  // The texts are copied, not moved, because lines_ stays the window's own record. Both keep the
  // same order, which lets GoToEntry use the list's focused index on lines_.
  for (const TListedLine& l : lines_) texts.push_back(l.Text);
  List->NewList(std::move(texts));
  Insert(List);
  List->Select();
}

void TLineListWindow::HandleEvent(tv::TEvent& event) {
  TWindow::HandleEvent(event);
  // The sender is compared as well, so a selection in another list does not move this window's
  // program.
  if (event.What == tv::evBroadcast && event.Message.Command == tv::cmListItemSelected &&
      event.Message.InfoPtr == List) {
    GoToEntry(List->Focused);
    ClearEvent(event);
  }
}

void TLineListWindow::SetState(std::uint16_t aState, bool enable) {
  TWindow::SetState(aState, enable);
  // Undo, redo and search again belong to program views.
  if ((aState & tv::sfFocused) && enable) DisableCommands(ViewStateCommands());
}

bool TLineListWindow::GoToEntry(int i) {
  // Checked before the cast to an unsigned index, which would turn a negative i into a huge one.
  if (i < 0 || i >= static_cast<int>(lines_.size())) return false;
  TBasicWindow* w = WindowOfSerial(serial_);
  if (!w) return false;
  w->Select();
  const TListedLine& l = lines_[static_cast<std::size_t>(i)];
  return w->Editor->GoToLineNumber(l.Merge, l.Line);
}

void ShowLineList(const TBasicEdit& view, const std::string& title, std::vector<TListedLine> lines) {
  if (!MyApp || !MyApp->DeskTop) return;
  // Serial and title must both match, so lists with different titles for one program can stand
  // side by side. When none is found, the delete below gets a null pointer and does nothing.
  tv::TView* old = MyApp->DeskTop->FirstThat([&](tv::TView* v) {
    auto* w = dynamic_cast<TLineListWindow*>(v);
    return w && w->ViewSerial() == view.Serial() && w->Title == title;
  });
  delete old;
  // The lower part of the desktop, so the program stays in sight above.
  tv::TRect r = MyApp->GetTileRect();
  // Two rows are added for the frame, and the height is capped at half the area plus one. In an
  // area 23 rows high, 5 lines give a window of 7 rows, while 40 lines give 12.
  r.A.Y = std::max(r.A.Y, r.B.Y - std::min<int>(static_cast<int>(lines.size()) + 2, (r.B.Y - r.A.Y) / 2 + 1));
  MyApp->InsertWindow(new TLineListWindow(r, title, view, std::move(lines)));
}

}  // namespace ui
