// Moving and resizing a view with the mouse or the keyboard.
#include <algorithm>

#include "tv/views/group.h"
#include "tv/views/view.h"

namespace tv {

namespace {

struct TDragRules {
  std::uint8_t Mode;
  TRect Limits;
  TPoint MinSize, MaxSize;
};

// Where a view asked to go to p with size s may go: its size within the
// limits it has, at least one cell of it inside the limits, and edges kept
// in as the mode says. A view larger than the limits may still move as far
// as brings each of its edges in, so all of it can be seen in turn.
TRect DragBounds(TPoint p, TPoint s, const TDragRules& r) {
  const TRect& l = r.Limits;
  s.X = std::clamp(s.X, r.MinSize.X, std::max(r.MinSize.X, r.MaxSize.X));
  s.Y = std::clamp(s.Y, r.MinSize.Y, std::max(r.MinSize.Y, r.MaxSize.Y));
  p.X = std::clamp(p.X, l.A.X - s.X + 1, std::max(l.A.X - s.X + 1, l.B.X - 1));
  p.Y = std::clamp(p.Y, l.A.Y - s.Y + 1, std::max(l.A.Y - s.Y + 1, l.B.Y - 1));
  if (r.Mode & dmLimitLoX) p.X = std::max(p.X, std::min(l.A.X, l.B.X - s.X));
  if (r.Mode & dmLimitLoY) p.Y = std::max(p.Y, std::min(l.A.Y, l.B.Y - s.Y));
  if (r.Mode & dmLimitHiX) p.X = std::min(p.X, std::max(l.B.X - s.X, l.A.X));
  if (r.Mode & dmLimitHiY) p.Y = std::min(p.Y, std::max(l.B.Y - s.Y, l.A.Y));
  return TRect(p, p + s);
}

TPoint OwnerLocal(const TView& v, TPoint where) { return v.Owner ? v.Owner->MakeLocal(where) : where; }

// The mouse holds the view (moving) or its lower right corner (growing)
// until the button comes up.
void DragWithMouse(TView& v, TEvent& event, const TDragRules& r) {
  const bool move = r.Mode & dmDragMove;
  const TPoint offset = (move ? v.Origin : v.Size) - OwnerLocal(v, event.Mouse.Where);
  auto follow = [&] {
    const TPoint at = OwnerLocal(v, event.Mouse.Where) + offset;
    v.Locate(move ? DragBounds(at, v.Size, r) : DragBounds(v.Origin, at, r));
  };
  do {
    follow();
  } while (v.MouseEvent(event, evMouseMove));
  follow();
}

enum class TKeyDrag : std::uint8_t { Goes, Done, Undone };

// One key of a keyboard drag: arrows move (or, with Shift or in a grow-only
// drag, resize), Ctrl-arrows by eight, Home/End/PgUp/PgDn to the edges.
TKeyDrag DragKey(const TEvent& e, const TDragRules& r, TPoint& p, TPoint& s) {
  const bool grow = (r.Mode & dmDragGrow) && (!(r.Mode & dmDragMove) || (e.KeyDown.ShiftState & kbShift));
  TPoint& t = grow ? s : p;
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
      p.X = r.Limits.A.X;
      break;
    case kbEnd:
      p.X = r.Limits.B.X - s.X;
      break;
    case kbPgUp:
      p.Y = r.Limits.A.Y;
      break;
    case kbPgDn:
      p.Y = r.Limits.B.Y - s.Y;
      break;
    case kbEnter:
      return TKeyDrag::Done;
    case kbEsc:
      return TKeyDrag::Undone;
    default:
      break;
  }
  return TKeyDrag::Goes;
}

void DragWithKeys(TView& v, const TDragRules& r) {
  const TRect saved = v.GetBounds();
  for (;;) {
    TEvent e;
    v.GetEvent(e);
    if (e.What == evNothing) {
      if (v.InputExhausted()) return;
      continue;
    }
    if (e.What == evCommand) {
      // A status line key: the move ends where it is and the key acts.
      v.PutEvent(e);
      return;
    }
    if (e.What != evKeyDown) continue;
    TPoint p = v.Origin, s = v.Size;
    switch (DragKey(e, r, p, s)) {
      case TKeyDrag::Done:
        return;
      case TKeyDrag::Undone:
        v.Locate(saved);
        return;
      case TKeyDrag::Goes:
        v.Locate(DragBounds(p, s, r));
        break;
    }
  }
}

}  // namespace

void TView::DragView(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize) {
  const TDragRules rules{mode, limits, minSize, maxSize};
  SetState(sfDragging, true);
  if (event.What == evMouseDown)
    DragWithMouse(*this, event, rules);
  else
    DragWithKeys(*this, rules);
  SetState(sfDragging, false);
}

}  // namespace tv
