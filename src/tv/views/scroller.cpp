/*
 * Keeps one scroll offset, Delta, in agreement with up to two sibling scroll bars. A caller's move
 * enters through ScrollTo or SetLimit, which push values into the bars and read them back; a bar's
 * own change arrives as a broadcast and enters through ScrollDraw. These paths meet in MoveDelta.
 * DrawLock counts updates in progress and DrawFlag remembers a redraw owed, so a call that moves
 * both bars draws once, in CheckDraw.
 */
#include "tv/views/scroller.h"

#include <algorithm>

#include "tv/views/group.h"
#include "tv/views/palettes.h"
#include "tv/views/peer_view.h"

namespace tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), HScrollBar(aHScrollBar), VScrollBar(aVScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
}

TScroller::TScroller(TStream& s) : TView(s) {
  GetPeerViewPtr(s, HScrollBar);
  GetPeerViewPtr(s, VScrollBar);
  Delta.X = s.ReadInt16();
  Delta.Y = s.ReadInt16();
  Limit.X = s.ReadInt16();
  Limit.Y = s.ReadInt16();
  // A stored offset stays within what its limits allow, as SetLimit keeps it.
  Limit = {std::max(Limit.X, 0), std::max(Limit.Y, 0)};
  Delta = {std::clamp(Delta.X, 0, MaxDelta(Limit.X, Size.X)), std::clamp(Delta.Y, 0, MaxDelta(Limit.Y, Size.Y))};
}

void TScroller::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, this, HScrollBar);
  PutPeerViewPtr(s, this, VScrollBar);
  for (int v : {Delta.X, Delta.Y, Limit.X, Limit.Y}) s.WriteInt16(static_cast<std::int16_t>(v));
}

TPalette TScroller::GetPalette() const { return CScroller(); }

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // The new size changes how far the view can scroll, so the limit is applied again. The extra
  // lock holds back SetLimit's redraw, and the flag is dropped because DrawView follows anyway.
  ++DrawLock;
  SetLimit(Limit.X, Limit.Y);
  --DrawLock;
  DrawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (DrawLock == 0 && DrawFlag) {
    DrawFlag = false;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // With one bar absent, a broadcast without an InfoPtr would match the missing bar but for the
  // null test.
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar) &&
      event.Message.InfoPtr != nullptr) {
    ScrollDraw();
  } else if (event.What == evMouseWheel) {
    ScrollTo(Delta.X, Delta.Y + event.Mouse.Wheel * 3);
    ClearEvent(event);
  }
}

void TScroller::ScrollDraw() {
  TPoint d{HScrollBar ? HScrollBar->Value : Delta.X, VScrollBar ? VScrollBar->Value : Delta.Y};
  if (!MoveDelta(d)) return;
  if (DrawLock)
    DrawFlag = true;
  else
    DrawView();
}

bool TScroller::MoveDelta(TPoint d) {
  if (d == Delta) return false;
  // The cursor stays on the same cell of the contents: with Delta.Y 5 and Cursor.Y 4, moving to 7
  // gives 2. It can leave the view this way.
  SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
  Delta = d;
  return true;
}

void TScroller::ScrollTo(int x, int y) {
  ++DrawLock;
  // Without a bar the scroller keeps its own offset within the limit.
  x = std::clamp(x, 0, MaxDelta(Limit.X, Size.X));
  y = std::clamp(y, 0, MaxDelta(Limit.Y, Size.Y));
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  TPoint d{HScrollBar ? HScrollBar->Value : x, VScrollBar ? VScrollBar->Value : y};
  if (MoveDelta(d)) DrawFlag = true;
  --DrawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  Limit = {std::max(x, 0), std::max(y, 0)};
  ++DrawLock;
  // A page is one cell less than the view: 20 columns page by 19, and a limit of 100 gives the
  // range 0 to 80.
  if (HScrollBar)
    HScrollBar->SetParams(HScrollBar->Value, 0, MaxDelta(Limit.X, Size.X), std::max(Size.X - 1, 1), HScrollBar->ArStep);
  if (VScrollBar)
    VScrollBar->SetParams(VScrollBar->Value, 0, MaxDelta(Limit.Y, Size.Y), std::max(Size.Y - 1, 1), VScrollBar->ArStep);
  TPoint d{HScrollBar ? HScrollBar->Value : std::min(Delta.X, MaxDelta(Limit.X, Size.X)),
           VScrollBar ? VScrollBar->Value : std::min(Delta.Y, MaxDelta(Limit.Y, Size.Y))};
  if (MoveDelta(d)) DrawFlag = true;
  --DrawLock;
  CheckDraw();
}

void TScroller::ShowSBar(TScrollBar* bar) {
  if (!bar) return;
  // GetState needs both flags, so an active but unselected scroller hides its bars.
  if (GetState(sfActive | sfSelected))
    bar->Show();
  else
    bar->Hide();
}

void TScroller::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfSelected)) {
    ShowSBar(HScrollBar);
    ShowSBar(VScrollBar);
  }
}

}  // namespace tv
