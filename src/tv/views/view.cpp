/*
 * Gives every view its place, state, focus, events and commands, mostly by working through the
 * Owner chain. Events are fetched from and put back to the owner, coordinates and clipping add up
 * owner by owner, and a change of visibility or order makes the owner redraw. Focus is settled
 * from the outermost owner inwards, and TopView follows the Current links down to find the
 * innermost modal view. The enabled commands are one static set shared by all views; changing it
 * only raises CommandSetChanged, and the broadcast is left to the program.
 */
#include "tv/views/view.h"

#include <algorithm>
#include <climits>

#include "tv/objects/streams.h"
#include "tv/views/group.h"

namespace tv {

namespace {

// Everything but the window commands, which a selected window enables.
TCommandSet InitialCommands() {
  TCommandSet s;
  s.EnableAll();
  for (std::uint16_t c : {std::uint16_t{cmZoom}, std::uint16_t{cmClose}, std::uint16_t{cmResize}, std::uint16_t{cmNext},
                          std::uint16_t{cmPrev}})
    s.DisableCmd(c);
  return s;
}

}  // namespace

TCommandSet TView::curCommandSet_ = InitialCommands();
bool TView::CommandSetChanged = false;

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  // Deleting an inserted view takes it out of its owner first.
  if (Owner) Owner->RemoveDying(this);
}

// The fields are read in the order Store writes them, and derived classes read their own data
// after these, so both sides have to change together.
TView::TView(TStream& s) {
  Origin.X = s.ReadInt16();
  Origin.Y = s.ReadInt16();
  // No screen is larger, and no view smaller than nothing: a stored size
  // outside is taken at the nearest one a view can have.
  Size.X = std::clamp<int>(s.ReadInt16(), 0, MaxViewExtent);
  Size.Y = std::clamp<int>(s.ReadInt16(), 0, MaxViewExtent);
  Cursor.X = s.ReadInt16();
  Cursor.Y = s.ReadInt16();
  GrowMode = s.ReadByte();
  DragMode = s.ReadByte();
  HelpCtx = s.ReadWord();
  State = s.ReadWord();
  Options = s.ReadWord();
  EventMask = s.ReadWord();
}

void TView::Store(TStream& s) const {
  // Focus belongs to the running program, not to the stored form.
  std::uint16_t st = State & ~(sfActive | sfSelected | sfFocused | sfExposed | sfModal | sfDragging);
  s.WriteInt16(static_cast<std::int16_t>(Origin.X));
  s.WriteInt16(static_cast<std::int16_t>(Origin.Y));
  s.WriteInt16(static_cast<std::int16_t>(Size.X));
  s.WriteInt16(static_cast<std::int16_t>(Size.Y));
  s.WriteInt16(static_cast<std::int16_t>(Cursor.X));
  s.WriteInt16(static_cast<std::int16_t>(Cursor.Y));
  s.WriteByte(GrowMode);
  s.WriteByte(DragMode);
  s.WriteWord(HelpCtx);
  s.WriteWord(st);
  s.WriteWord(Options);
  s.WriteWord(EventMask);
}

// ---- events ----------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
      // The click is used up if focus was refused or if the view does not want the click that
      // selects it. Otherwise the event stays as it is, and a derived handler that called this one
      // goes on to act on it.
      if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
    }
  }
}

void TView::GetEvent(TEvent& event) {
  if (Owner)
    Owner->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Owner) Owner->PutEvent(event);
}

bool TView::EventAvail() {
  TEvent e;
  GetEvent(e);
  // There is no way to look without taking, so the event found is put back for the next reader.
  if (e.What != evNothing) PutEvent(e);
  return e.What != evNothing;
}

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  // The InfoPtr tells the sender who handled the event; Message returns it. Since it is written
  // over the event's own data, read what you need before clearing.
  event.Message.InfoPtr = this;
}

bool TView::InputExhausted() { return Owner ? Owner->InputExhausted() : false; }

bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
  do {
    // Events outside the mask are taken and dropped, keys included, until a wanted one or the
    // release arrives. The release ends the wait whatever the mask, so a drag loop cannot miss it.
    GetEvent(event);
    if (event.What == evNothing && InputExhausted()) {
      // Nobody will ever release the button: treat it as released here.
      event.What = evMouseUp;
      return false;
    }
  } while (!(event.What & (mask | evMouseUp)));
  return event.What != evMouseUp;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

bool TView::ContainsMouse(const TEvent& event) const { return (State & sfVisible) && MouseInView(event.Mouse.Where); }

// ---- state -----------------------------------------------------------------

void TView::SetState(std::uint16_t aState, bool enable) {
  if (enable)
    State |= aState;
  else
    State &= static_cast<std::uint16_t>(~aState);
  // The flags are already set here, so a view without an owner still keeps its state; only the
  // redraws and the focus message need one.
  if (!Owner) return;
  if (aState & sfVisible) {
    Owner->DrawView();
    if (Options & ofSelectable) Owner->ResetCurrent();
  }
  if (aState & sfShadow) Owner->DrawView();
  if (aState & sfFocused) Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

bool TView::Valid(std::uint16_t) { return true; }

std::uint16_t TView::GetHelpCtx() { return (State & sfDragging) ? std::uint16_t{hcDragging} : HelpCtx; }

std::size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

// ---- geometry --------------------------------------------------------------

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }
TRect TView::GetExtent() const { return TRect(0, 0, Size.X, Size.Y); }

TRect TView::GetClipRect() const {
  TRect clip = GetBounds();
  if (Owner) {
    // The owner's clip is in the owner's coordinates, as are these bounds, so the two can be
    // intersected before moving to local ones. A 10x3 view at (35,2) in an owner showing 40x10
    // gets (0,0) to (5,3).
    TRect oc = Owner->GetClipRect();
    clip.Intersect(oc);
  }
  clip.Move(-Origin.X, -Origin.Y);
  return clip;
}

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  // Reversed corners give an empty view instead of a negative size. Nothing is drawn here;
  // ChangeBounds does that.
  if (Size.X < 0) Size.X = 0;
  if (Size.Y < 0) Size.Y = 0;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  // The owner must already have its new size, since the old one is found by taking the change
  // away. In relative mode an edge at 20, with the owner going from 80 to 100, becomes (20 * 100 +
  // 40) / 80 = 25; adding half the old size rounds to the nearest cell. An old size of zero or
  // less leaves the edge alone.
  auto grow = [this](int& v, int s, int d) {
    if (GrowMode & gfGrowRel) {
      int old = s - d;
      if (old > 0) v = (v * s + (old >> 1)) / old;
    } else {
      v += d;
    }
  };
  int sx = Owner ? Owner->Size.X : Size.X, sy = Owner ? Owner->Size.Y : Size.Y;
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, sx, delta.X);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, sx, delta.X);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, sy, delta.Y);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, sy, delta.Y);
  TPoint mn, mx;
  SizeLimits(mn, mx);
  // Only the far edge gives way to the limits. The upper limit is raised to the minimum if it is
  // smaller, as in an owner too small for the view, because std::clamp needs its bounds in order.
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, mn.X, std::max(mn.X, mx.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, mn.Y, std::max(mn.Y, mx.Y));
}

void TView::PlaceInOwner() {
  if (!Owner) return;
  if (Options & ofCenterX) Origin.X = (Owner->Size.X - Size.X) / 2;
  if (Options & ofCenterY) Origin.Y = (Owner->Size.Y - Size.Y) / 2;
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (Owner)
    max = Owner->Size;
  else
    max = {SHRT_MAX, SHRT_MAX};
}

void TView::Locate(TRect bounds) {
  TPoint mn, mx;
  SizeLimits(mn, mx);
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, mn.X, std::max(mn.X, mx.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, mn.Y, std::max(mn.Y, mx.Y));
  // Compared after the size is limited, so a request that ends at the present bounds causes no
  // redraw.
  if (bounds == GetBounds()) return;
  if (Owner && (State & sfVisible)) {
    // What lay under the old position must be drawn again, shadows too.
    Owner->Lock();
    ChangeBounds(bounds);
    Owner->drawPending_ = true;
    Owner->Unlock();
  } else {
    ChangeBounds(bounds);
  }
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.X, y + Size.Y)); }
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y)); }

TPoint TView::MakeGlobal(TPoint source) const {
  // Adds up the origins to the root, the view's own included: with the root at (0,0), cell (0,0)
  // of a view at (2,1) in a window at (10,5) is (12,6). MakeLocal is the exact reverse.
  for (const TView* v = this; v; v = v->Owner) source += v->Origin;
  return source;
}

TPoint TView::MakeLocal(TPoint source) const {
  for (const TView* v = this; v; v = v->Owner) source -= v->Origin;
  return source;
}

// ---- focus and Z-order -----------------------------------------------------

void TView::Select() {
  if (!(Options & ofSelectable)) return;
  // Coming to the front is separate from becoming current, so a view that is current already is
  // still raised.
  if (Options & ofTopSelect) MakeFirst();
  if (Owner && Owner->Current != this) Owner->SetCurrent(this, normalSelect);
}

bool TView::Focus() {
  bool result = true;
  // A view that is selected or modal counts as focused, which also ends the climb through the
  // owners. Otherwise the owners must get focus first, and then the owner's current view may
  // refuse to let go if it has ofValidate. Any refusal on the way returns false and leaves this
  // view unselected.
  if (!(State & (sfSelected | sfModal))) {
    if (Owner) {
      result = Owner->Focus();
      if (result) {
        TView* cur = Owner->Current;
        if (!cur || !(cur->Options & ofValidate) || cur->Valid(cmReleasedFocus))
          Select();
        else
          return false;
      }
    }
  }
  return result;
}

void TView::MakeFirst() {
  if (Owner && Owner->First() != this) PutInFrontOf(Owner->First());
}

void TView::PutInFrontOf(TView* target) {
  if (!Owner || target == this || (target && target->Owner != Owner)) return;
  auto& v = Owner->subViews_;
  int from = Owner->IndexOf(this);
  // The pointer is moved out first, so erasing the empty slot does not delete the view.
  std::unique_ptr<TView> me = std::move(v[static_cast<std::size_t>(from)]);
  v.erase(v.begin() + from);
  // Index 0 is the back and the last is the front. The target is looked up after the erase because
  // that shifts the views behind it: moving A in front of C in A, B, C leaves B, C with C at 1, so
  // A goes in at 2.
  int to = target ? Owner->IndexOf(target) + 1 : 0;
  v.insert(v.begin() + to, std::move(me));
  if (State & sfVisible) Owner->DrawView();
  if (Options & ofSelectable) Owner->ResetCurrent();
}

void TView::Show() {
  if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (State & sfVisible) SetState(sfVisible, false);
}

TView* TView::NextView() const {
  if (!Owner) return nullptr;
  int i = Owner->IndexOf(this);
  return i > 0 ? Owner->At(i - 1) : nullptr;
}

TView* TView::PrevView() const {
  if (!Owner) return nullptr;
  int i = Owner->IndexOf(this);
  return i + 1 < Owner->SubViewCount() ? Owner->At(i + 1) : nullptr;
}

TView* TView::TopView() {
  // The innermost modal view is the deepest one on the root's chain of
  // current views, wherever the asking view sits.
  TView* root = this;
  while (root->Owner) root = root->Owner;
  TView* top = (root->State & sfModal) ? root : nullptr;
  // Each modal view met replaces the one before, so the deepest remains. The walk ends at a view
  // that is not a group or at a group with no current view.
  for (TView* v = root;;) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (!g || !g->Current) break;
    v = g->Current;
    if (v->State & sfModal) top = v;
  }
  if (top) return top;
  // No view on the current chain is modal, so the nearest modal owner of the asking view, or the
  // view itself, is taken.
  for (TView* p = this; p; p = p->Owner)
    if (p->State & sfModal) return p;
  return nullptr;
}

void TView::SetCursor(int x, int y) { Cursor = {x, y}; }

// ---- modal views -----------------------------------------------------------

std::uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(std::uint16_t command) {
  TView* p = TopView();
  // The base class only passes the command on to the modal view. The test against this keeps a
  // modal view without its own EndModal from calling itself forever.
  if (p && p != this) p->EndModal(command);
}

// ---- commands --------------------------------------------------------------

bool TView::CommandEnabled(std::uint16_t command) { return curCommandSet_.Has(command); }

void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet before = curCommandSet_;
  curCommandSet_.EnableCmd(commands);
  // Enabling what is enabled already leaves the flag alone. It is never cleared here, so several
  // changes can share one broadcast.
  if (!(before == curCommandSet_)) CommandSetChanged = true;
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet before = curCommandSet_;
  curCommandSet_.DisableCmd(commands);
  if (!(before == curCommandSet_)) CommandSetChanged = true;
}

void TView::EnableCommand(std::uint16_t command) { EnableCommands(TCommandSet{command}); }
void TView::DisableCommand(std::uint16_t command) { DisableCommands(TCommandSet{command}); }
void TView::GetCommands(TCommandSet& commands) { commands = curCommandSet_; }

void TView::SetCommands(const TCommandSet& commands) {
  // This has to compare before the assignment, or the sets would always be equal.
  if (!(commands == curCommandSet_)) CommandSetChanged = true;
  curCommandSet_ = commands;
}

namespace {

// A handler that clears the event has answered it, with InfoPtr.
void* Deliver(TView* receiver, TEvent& e) {
  receiver->HandleEvent(e);
  // A handler that sets What to evNothing without ClearEvent leaves the sender's own InfoPtr to be
  // returned.
  return e.What == evNothing ? e.Message.InfoPtr : nullptr;
}

}  // namespace

void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.InfoPtr = infoPtr;
  // Delivery is a direct call, not a queued event, so the receiver has finished when this returns.
  return Deliver(receiver, e);
}

void* MessageInt(TView* receiver, std::uint16_t what, std::uint16_t command, long infoInt) {
  if (!receiver) return nullptr;
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.InfoInt = infoInt;
  return Deliver(receiver, e);
}

}  // namespace tv
