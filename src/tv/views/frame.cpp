/*
 * Draws a window's border, title, number and icons, and turns mouse presses on them into window
 * actions. Draw and HandleEvent share no stored layout: both work out the icon columns from the
 * width, so a change to one must be made in the other. Close and zoom are posted as commands
 * carrying the window, while moving and resizing run directly through the window's DragView. If
 * the owner is not a TWindow, just the plain box is drawn and presses are left alone.
 */
#include "tv/views/frame.h"

#include <algorithm>

#include "tv/views/palettes.h"
#include "tv/views/window.h"

namespace tv {

namespace {
// Box glyphs: single for passive windows, double for the active one.
struct TBox {
  std::uint8_t H, V, TL, TR, BL, BR;
};
constexpr TBox singleBox{0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9};
constexpr TBox doubleBox{0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC};
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

TPalette TFrame::GetPalette() const { return CFrame(); }

void TFrame::Draw() {
  auto* w = dynamic_cast<TWindow*>(Owner);
  bool active = State & sfActive;
  bool dragging = State & sfDragging;
  // During a drag the border takes the passive colour and the single box, but the title keeps its
  // active colour.
  std::uint8_t frameColor = GetColor(static_cast<std::uint8_t>(active && !dragging ? 3 : 1));
  std::uint8_t titleColor = GetColor(static_cast<std::uint8_t>(active ? 4 : 2));
  std::uint8_t iconColor = GetColor(std::uint8_t{5});
  const TBox& box = active && !dragging ? doubleBox : singleBox;
  int width = Size.X;
  if (width <= 0 || Size.Y <= 0) return;

  TDrawBuffer b;
  // Top row: corners, title, number, icons.
  b.MoveChar(0, box.H, frameColor, width);
  b.PutChar(0, box.TL);
  b.PutChar(width - 1, box.TR);
  int rightIcons = width - 2;  // first column not taken from the right
  if (w) {
    bool showIcons = active && !dragging;
    if (showIcons && (w->Flags & wfZoom) && width >= 8) {
      TPoint mn, mx;
      w->SizeLimits(mn, mx);
      // A window already at its largest size shows the icon for going back.
      std::uint8_t ic = w->Size == mx ? chUnZoomIcon : chZoomIcon;
      b.MoveChar(width - 5, '[', frameColor, 1);
      b.MoveChar(width - 4, ic, iconColor, 1);
      b.MoveChar(width - 3, ']', frameColor, 1);
      rightIcons = width - 6;
    }
    // Only numbers 1 to 9 are shown, since the number gets a single column.
    if (w->Number > 0 && w->Number < 10 && rightIcons >= 3) {
      b.MoveChar(rightIcons - 1, static_cast<std::uint8_t>('0' + w->Number), frameColor, 1);
      rightIcons -= 2;
    }
    int leftFree = 1;
    if (showIcons && (w->Flags & wfClose) && width >= 8) {
      b.MoveChar(2, '[', frameColor, 1);
      b.MoveChar(3, chCloseIcon, iconColor, 1);
      b.MoveChar(4, ']', frameColor, 1);
      leftFree = 6;
    }
    // With width 20, both icons and a number, rightIcons is 12 and leftFree 6, so room is 5 and
    // GetTitle is asked for 3 characters; the other two are the blanks around the title. A
    // 3-character title then starts with its blank at column 7.
    int room = rightIcons - leftFree - 1;
    if (room > 2) {
      std::string title = w->GetTitle(room - 2);
      if (!title.empty()) {
        int l = static_cast<int>(title.size()) + 2;
        int x = std::max(leftFree, (width - l) / 2);
        b.MoveChar(x, ' ', titleColor, 1);
        b.MoveStr(x + 1, title, titleColor);
        b.MoveChar(x + 1 + static_cast<int>(title.size()), ' ', titleColor, 1);
      }
    }
  }
  WriteLine(0, 0, width, 1, b);

  // Sides and the inside.
  if (Size.Y > 2) {
    TDrawBuffer m;
    m.MoveChar(0, box.V, frameColor, 1);
    // For a width of 1 the maximum keeps the count from going negative.
    m.MoveChar(1, ' ', frameColor, std::max(0, width - 2));
    m.MoveChar(width - 1, box.V, frameColor, 1);
    WriteLine(0, 1, width, Size.Y - 2, m);
  }

  // Bottom row with the resize corner.
  if (Size.Y > 1) {
    TDrawBuffer e;
    e.MoveChar(0, box.H, frameColor, width);
    e.PutChar(0, box.BL);
    e.PutChar(width - 1, box.BR);
    if (w && active && !dragging && (w->Flags & wfGrow) && width >= 4) {
      // Written over the finished row, so the corner keeps its single-line glyphs in the icon
      // colour even though the active box is double.
      e.MoveChar(width - 2, 0xC4, iconColor, 1);
      e.MoveChar(width - 1, 0xD9, iconColor, 1);
    }
    WriteLine(0, Size.Y - 1, width, 1, e);
  }
}

// Follows the mouse from a press on an icon. Columns x0 and x1 are local and inclusive. The result
// is true only if both the last move seen and the event that ended the loop lie on the icon, so
// sliding off before letting go cancels the action.
bool TFrame::TrackIcon(TEvent& event, int x0, int x1) {
  bool over = true;
  while (MouseEvent(event, evMouseMove)) {
    TPoint p = MakeLocal(event.Mouse.Where);
    over = p.Y == 0 && p.X >= x0 && p.X <= x1;
  }
  TPoint p = MakeLocal(event.Mouse.Where);
  return over && p.Y == 0 && p.X >= x0 && p.X <= x1;
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* w = dynamic_cast<TWindow*>(Owner);
  if (!w || event.What != evMouseDown) return;
  TPoint p = MakeLocal(event.Mouse.Where);
  int width = Size.X;
  if (p.Y == 0) {
    // These are the three columns where Draw puts the close icon, under the same width limit. The
    // press is used up even when TrackIcon says no, so it cannot go on to start a move.
    if ((w->Flags & wfClose) && (State & sfActive) && width >= 8 && p.X >= 2 && p.X <= 4) {
      if (TrackIcon(event, 2, 4)) PutEvent(TEvent::Command(cmClose, w));
      ClearEvent(event);
      return;
    }
    // At width 20 this is columns 15 to 17.
    if ((w->Flags & wfZoom) && (State & sfActive) && width >= 8 && p.X >= width - 5 && p.X <= width - 3) {
      if (TrackIcon(event, width - 5, width - 3)) PutEvent(TEvent::Command(cmZoom, w));
      ClearEvent(event);
      return;
    }
    // Must come before the move below, which would otherwise take the second press as a drag. A
    // window without wfZoom falls through and can still be moved.
    if (event.Mouse.Double && (w->Flags & wfZoom)) {
      PutEvent(TEvent::Command(cmZoom, w));
      ClearEvent(event);
      return;
    }
    if (w->Flags & wfMove) {
      // The drag is bounded by the owner's area, or by the window's present bounds if it has no
      // owner.
      TRect limits = w->Owner ? w->Owner->GetExtent() : w->GetBounds();
      TPoint mn, mx;
      w->SizeLimits(mn, mx);
      w->DragView(event, w->DragMode | dmDragMove, limits, mn, mx);
      ClearEvent(event);
    }
  } else if ((State & sfActive) && (w->Flags & wfGrow) && p.Y == Size.Y - 1 && p.X >= width - 2) {
    TRect limits = w->Owner ? w->Owner->GetExtent() : w->GetBounds();
    TPoint mn, mx;
    w->SizeLimits(mn, mx);
    w->DragView(event, w->DragMode | dmDragGrow, limits, mn, mx);
    ClearEvent(event);
  }
}

void TFrame::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Draw picks box, colours and icons from these two flags, so a change in either needs a repaint.
  if (aState & (sfActive | sfDragging)) DrawView();
}

}  // namespace tv
