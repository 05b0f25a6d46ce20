// The help window.
#include "ui/app/help_window.h"

#include <algorithm>

#include "tv/views/scroll_bar.h"

namespace ui {

// Without a horizontal scroll bar. The parameter has been moved from when the body runs, so the
// measuring must use lines_. Width is counted in bytes, one for each column.
THelpViewer::THelpViewer(const tv::TRect& bounds, tv::TScrollBar* v, std::vector<std::string> lines)
    : TScroller(bounds, nullptr, v), lines_(std::move(lines)) {
  GrowMode = tv::gfGrowHiX | tv::gfGrowHiY;
  std::size_t wide = 0;
  for (const std::string& l : lines_) wide = std::max(wide, l.size());
  SetLimit(static_cast<int>(wide), static_cast<int>(lines_.size()));
}

void THelpViewer::Draw() {
  const std::uint8_t colour = GetColor(static_cast<std::uint8_t>(1));
  tv::TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    // Blanks the row first, so nothing of a longer line stays behind when scrolling, and rows past
    // the last line are empty.
    b.MoveChar(0, ' ', colour, Size.X);
    const std::size_t i = static_cast<std::size_t>(Delta.Y + y);
    // substr throws if it starts behind the end, so a line shorter than Delta.X is left blank.
    if (i < lines_.size() && static_cast<std::size_t>(Delta.X) < lines_[i].size())
      b.MoveStr(0, std::string_view(lines_[i]).substr(static_cast<std::size_t>(Delta.X)), colour);
    WriteLine(0, y, Size.X, 1, b);
  }
}

void THelpViewer::HandleEvent(tv::TEvent& event) {
  // The base class goes first; an event it has used up is no longer a key press and ends here.
  TScroller::HandleEvent(event);
  if (event.What != tv::evKeyDown) return;
  // One line less than the height, so a line of the old page stays in view: 20 rows scroll by 19.
  // Never less than 1.
  const int page = std::max(Size.Y - 1, 1);
  int dy = Delta.Y;
  switch (event.KeyDown.KeyCode) {
    case tv::kbUp:
      --dy;
      break;
    case tv::kbDown:
      ++dy;
      break;
    case tv::kbPgUp:
      dy -= page;
      break;
    case tv::kbPgDn:
      dy += page;
      break;
    case tv::kbHome:
    case tv::kbCtrlPgUp:
      dy = 0;
      break;
    case tv::kbEnd:
    case tv::kbCtrlPgDn:
      dy = Limit.Y;
      break;
    default:
      return;
  }
  ScrollTo(Delta.X, dy);
  ClearEvent(event);
}

THelpWindow::THelpWindow(const tv::TRect& bounds, THelpText text) : TDialog(bounds, text.Title) {
  Options |= tv::ofCentered;
  tv::TRect r = GetExtent();
  r.Grow(-1, -1);
  // The title was already read by the base class, so the lines can be moved out of text now.
  Viewer = new THelpViewer(r, StandardScrollBar(tv::sbVertical), std::move(text.Lines));
  Insert(Viewer);
  Viewer->Select();
}

void THelpWindow::HandleEvent(tv::TEvent& event) {
  // Without a button, Enter closes like Esc.
  if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEnter) {
    EndModal(tv::cmCancel);
    // The key is used up here and never reaches TDialog.
    ClearEvent(event);
    return;
  }
  TDialog::HandleEvent(event);
}

}  // namespace ui
