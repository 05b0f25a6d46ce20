// The cursor is never lost: a command that acts on the current row first
// scrolls the view until that row is seen, as text-mode editors do, so the
// user never changes a line that is not on the screen. Plain scrolling
// (the wheel, the scroll bars) still moves the view alone.
#include <algorithm>

#include "ui/app/basic_edit.h"
#include "ui/controls/app_commands.h"

namespace ui {

bool TBasicEdit::ActsOnCurrentRow(std::uint16_t command) {
  switch (command) {
    case cmNewLine:
    case cmEditLine:
    case cmDelLine:
    case cmGoto:
    case cmCut:
    case cmCopy:
    case cmDelete:
    case cmInsert:
    case cmRenum:
      return true;
    default:
      return false;
  }
}

void TBasicEdit::ShowCursorRow() {
  const int row = CurrentRow(), col = Delta.X + Cursor.X;
  int dx = Delta.X, dy = Delta.Y;
  if (Cursor.Y < 0)
    dy = row;
  else if (Cursor.Y >= Size.Y)
    dy = row - Size.Y + 1;
  if (Cursor.X < 0)
    dx = col;
  else if (Cursor.X >= Size.X)
    dx = col - Size.X + 1;
  if (dx == Delta.X && dy == Delta.Y) return;
  ScrollTo(dx, dy);
  // Scrolling keeps the cursor on its row; where the limit stopped it, the
  // cursor comes to the nearest edge of the view.
  SetCursor(std::clamp(col - Delta.X, 0, std::max(Size.X - 1, 0)),
            std::clamp(row - Delta.Y, 0, std::max(Size.Y - 1, 0)));
  DrawView();
}

}  // namespace ui
