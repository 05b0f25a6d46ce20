// Moving and resizing a view with the mouse or the keyboard.
#include "tv/views/view.h"

#include <algorithm>

#include "tv/views/group.h"

namespace tv {

void TView::DragView(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize) {
  auto moveGrow = [&](TPoint p, TPoint s) {
    s.X = std::clamp(s.X, minSize.X, std::max(minSize.X, maxSize.X));
    s.Y = std::clamp(s.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
    p.X = std::clamp(p.X, limits.A.X - s.X + 1, std::max(limits.A.X - s.X + 1, limits.B.X - 1));
    p.Y = std::clamp(p.Y, limits.A.Y - s.Y + 1, std::max(limits.A.Y - s.Y + 1, limits.B.Y - 1));
    if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
    if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
    if (mode & dmLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
    if (mode & dmLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
    Locate(TRect(p, p + s));
  };
  auto ownerLocal = [this](TPoint where) { return Owner ? Owner->MakeLocal(where) : where; };

  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    if (mode & dmDragMove) {
      TPoint offset = Origin - ownerLocal(event.Mouse.Where);
      do {
        moveGrow(ownerLocal(event.Mouse.Where) + offset, Size);
      } while (MouseEvent(event, evMouseMove));
      moveGrow(ownerLocal(event.Mouse.Where) + offset, Size);
    } else {
      TPoint offset = Size - ownerLocal(event.Mouse.Where);
      do {
        moveGrow(Origin, ownerLocal(event.Mouse.Where) + offset);
      } while (MouseEvent(event, evMouseMove));
      moveGrow(Origin, ownerLocal(event.Mouse.Where) + offset);
    }
  } else {
    TRect saved = GetBounds();
    for (;;) {
      TEvent e;
      GetEvent(e);
      if (e.What == evNothing) {
        if (InputExhausted()) break;
        continue;
      }
      if (e.What == evCommand) {
        // A status line key: the move ends where it is and the key acts.
        PutEvent(e);
        break;
      }
      if (e.What != evKeyDown) continue;
      TPoint p = Origin, s = Size;
      bool grow = (mode & dmDragGrow) && (!(mode & dmDragMove) || (e.KeyDown.ShiftState & kbShift));
      TPoint& t = grow ? s : p;
      bool done = false;
      switch (e.KeyDown.KeyCode) {
        case kbLeft:
          --t.X;
          break;
        case kbRight:
          ++t.X;
          break;
        case kbUp:
          --t.Y;
          break;
        case kbDown:
          ++t.Y;
          break;
        case kbCtrlLeft:
          t.X -= 8;
          break;
        case kbCtrlRight:
          t.X += 8;
          break;
        case kbHome:
          p.X = limits.A.X;
          break;
        case kbEnd:
          p.X = limits.B.X - s.X;
          break;
        case kbPgUp:
          p.Y = limits.A.Y;
          break;
        case kbPgDn:
          p.Y = limits.B.Y - s.Y;
          break;
        case kbEnter:
          done = true;
          break;
        case kbEsc:
          Locate(saved);
          done = true;
          break;
        default:
          break;
      }
      if (done) break;
      moveGrow(p, s);
    }
  }
  SetState(sfDragging, false);
}

}  // namespace tv
