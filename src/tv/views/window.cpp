/*
 * Turns a group into a window with a frame, a title and commands for resizing, zooming and
 * closing. Flags are consulted twice: SetState enables the allowed commands when the window is
 * selected, and HandleEvent checks the flags again before acting. Resizing and zooming both take
 * their bounds from SizeLimits. Store and the stream constructor must handle the same fields in
 * the same order, after the group's own data.
 */
#include "tv/views/window.h"

#include "tv/objects/streams.h"
#include "tv/views/palettes.h"
#include "tv/views/scroll_bar.h"

namespace tv {

namespace {
TCommandSet WindowCommands() {
  TCommandSet s;
  for (std::uint16_t c : {cmNext, cmPrev, cmZoom, cmClose, cmResize}) s += c;
  return s;
}
}  // namespace

TWindow::TWindow(const TRect& bounds, const std::string& title, int number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect | ofFirstClick;
  GrowMode = gfGrowAll | gfGrowRel;
  ZoomRect = GetBounds();
  Frame = InitFrame(GetExtent());
  if (Frame) Insert(Frame);
}

TWindow::TWindow(TStream& s) : TGroup(s) {
  Flags = s.ReadByte();
  ZoomRect.A.X = s.ReadInt16();
  ZoomRect.A.Y = s.ReadInt16();
  ZoomRect.B.X = s.ReadInt16();
  ZoomRect.B.Y = s.ReadInt16();
  Number = s.ReadInt16();
  Palette = s.ReadInt16();
  // The frame is stored as its one-based place among the subviews, 0 meaning none: the third
  // subview is written as 3 and read back with At(2). The group part must be loaded first, and a
  // place out of range or holding another type leaves Frame null.
  int frame = s.ReadWord();
  Frame = frame > 0 && frame <= SubViewCount() ? dynamic_cast<TFrame*>(At(frame - 1)) : nullptr;
  Title = s.ReadStr();
}

void TWindow::Store(TStream& s) const {
  TGroup::Store(s);
  s.WriteByte(Flags);
  s.WriteInt16(static_cast<std::int16_t>(ZoomRect.A.X));
  s.WriteInt16(static_cast<std::int16_t>(ZoomRect.A.Y));
  s.WriteInt16(static_cast<std::int16_t>(ZoomRect.B.X));
  s.WriteInt16(static_cast<std::int16_t>(ZoomRect.B.Y));
  s.WriteInt16(static_cast<std::int16_t>(Number));
  s.WriteInt16(static_cast<std::int16_t>(Palette));
  s.WriteWord(static_cast<std::uint16_t>(Frame ? IndexOf(Frame) + 1 : 0));
  s.WriteStr(Title);
}

TWindow::~TWindow() {
  // Leave while still a window, so deselecting turns the window commands off.
  if (Owner) Owner->Delete(this).release();
}

TFrame* TWindow::InitFrame(const TRect& bounds) { return new TFrame(bounds); }

void TWindow::Close() {
  // An inserted window is a heap object its owner holds; one that was never
  // inserted belongs to whoever made it and is left alone.
  if (Owner && Valid(cmClose)) delete this;
}

std::string TWindow::GetTitle(int maxSize) const {
  if (maxSize <= 0) return {};
  if (static_cast<int>(Title.size()) <= maxSize) return Title;
  return Title.substr(0, static_cast<std::size_t>(maxSize));
}

TPalette TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow:
      return CCyanWindow();
    case wpGrayWindow:
      return CGrayWindow();
    default:
      return CBlueWindow();
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    void* target = event.Message.InfoPtr;
    // A command without a target is meant for whichever window receives it; one with a target acts
    // on that window alone.
    bool forMe = target == nullptr || target == this;
    switch (event.Message.Command) {
      case cmResize:
        if ((Flags & (wfMove | wfGrow)) && forMe) {
          TRect limits = Owner ? Owner->GetExtent() : GetBounds();
          TPoint mn, mx;
          SizeLimits(mn, mx);
          ClearEvent(event);
          std::uint8_t mode = DragMode;
          if (Flags & wfMove) mode |= dmDragMove;
          if (Flags & wfGrow) mode |= dmDragGrow;
          // The event is not a mouse press, so DragView takes its keyboard loop and returns when
          // the drag has ended.
          DragView(event, mode, limits, mn, mx);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) && forMe) {
          // The event is cleared before Close, which may destroy this window.
          ClearEvent(event);
          // A modal window is not destroyed here, because the caller that runs it still holds it;
          // it gets cmCancel instead.
          if (State & sfModal) {
            PutEvent(TEvent::Command(cmCancel));
          } else {
            Close();
            return;  // this window is gone
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && forMe) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum) {
    if (Number > 0 && event.Message.InfoInt == Number && (Options & ofSelectable)) {
      Select();
      ClearEvent(event);
    }
  }
}

void TWindow::SetState(std::uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if (aState & sfSelected) {
    // Calls itself with sfActive, which does not enter this block again.
    SetState(sfActive, enable);
    if (enable) {
      // All five commands go off on deselection, so the old window must be deselected before the
      // new one is selected, or the new window's commands would be lost.
      TCommandSet cmds = WindowCommands();
      if (!(Flags & wfClose)) cmds -= cmClose;
      if (!(Flags & wfZoom)) cmds -= cmZoom;
      if (!(Flags & (wfMove | wfGrow))) cmds -= cmResize;
      EnableCommands(cmds);
    } else {
      DisableCommands(WindowCommands());
    }
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = minWinSize;
}

// Size alone decides the direction. With a maximum of 80 by 23, a 40 by 10 window saves its bounds
// and fills the area; the next call finds Size equal to the maximum and returns to ZoomRect.
void TWindow::Zoom() {
  TPoint mn, mx;
  SizeLimits(mn, mx);
  if (Size != mx) {
    ZoomRect = GetBounds();
    Locate(TRect(TPoint{0, 0}, mx));
  } else {
    Locate(ZoomRect);
  }
}

// The bar lies on the frame and leaves the corners free. In a window of 40 by 12 the vertical bar
// is (39,1)-(40,11) and the horizontal one (2,11)-(38,12).
TScrollBar* TWindow::StandardScrollBar(std::uint16_t options) {
  TRect r = GetExtent();
  if (options & sbVertical)
    r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
  else
    r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  auto* s = new TScrollBar(r);
  Insert(s);
  if (options & sbHandleKeyboard) s->Options |= ofPostProcess;
  return s;
}

}  // namespace tv
