/*
 * Implements what a view does by itself: storing, drawing, events, state, geometry, focus and
 * commands, much of it by climbing the Owner chain. The Write calls end in WriteRow, which asks
 * RowMask for the visibility of the cells and copies the surviving ones into the root's screen
 * buffer. SetState and Locate have the owner redraw after a change, while DrawView leaves the work
 * to a locked group by setting its drawPending_. The set of enabled commands is static and so
 * shared by all views; a change to it raises CommandSetChanged, which the program's idle pass
 * announces.
 */
#include "tv/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "tv/group.h"
#include "tv/screen_buffer.h"
#include "tv/streams.h"

namespace tv {

namespace {

// Everything but the window commands, which a selected window enables.
TCommandSet InitialCommands() {
  TCommandSet s;
  s.EnableAll();
  for (std::uint16_t c : {std::uint16_t{cmZoom}, std::uint16_t{cmClose}, std::uint16_t{cmResize}, std::uint16_t{cmNext}, std::uint16_t{cmPrev}}) s.DisableCmd(c);
  return s;
}

// Per-cell visibility of a row while it is written: 0 shown, 1 hidden by a
// view in front or outside an owner, 2 in a shadow.
enum : std::uint8_t { cellShown = 0, cellHidden = 1, cellShadow = 2 };

// Clips the span to the mask, so callers may pass spans that lie partly or wholly outside. With
// base 5 and 10 cells, the span 8 to 20 marks indices 3 to 9. Hidden overwrites a shadow but a
// shadow marks shown cells only, so the order in which views are marked does not change the
// result.
void MarkSpan(std::vector<std::uint8_t>& mask, int base, int from, int to, std::uint8_t mark) {
  // from/to are in level coordinates; base is the level coordinate of mask[0].
  int lo = std::max(from - base, 0);
  int hi = std::min(to - base, static_cast<int>(mask.size()));
  for (int i = lo; i < hi; ++i) {
    if (mark == cellHidden || mask[static_cast<std::size_t>(i)] == cellShown)
      mask[static_cast<std::size_t>(i)] = mark;
  }
}

// Fills mask for the local row y, columns [x0, x0 + mask.size()) of v, and
// gives the screen position of mask[0]. False when nothing of it can show.
bool RowMask(const TView* v, int y, int x0, std::vector<std::uint8_t>& mask, TPoint& global,
             TScreenBuffer*& buffer) {
  if (!(v->State & sfVisible)) return false;
  // base and row are rewritten into the coordinates of each owner on the way up, so mask[i] stands
  // for column base + i of the current level. Column 2 of a view at X 10, whose owner sits at X 5,
  // becomes 12 and then 17.
  int base = x0, row = y;
  const TView* cur = v;
  while (cur->Owner) {
    const TGroup* g = cur->Owner;
    base += cur->Origin.X;
    row += cur->Origin.Y;
    if (row < 0 || row >= g->Size.Y) return false;
    // Hides what sticks out of the owner on the left and, next line, on the right. The limits are
    // halved so that subtracting base in MarkSpan does not overflow an int.
    MarkSpan(mask, base, INT_MIN / 2, 0, cellHidden);
    MarkSpan(mask, base, g->Size.X, INT_MAX / 2, cellHidden);
    int n = g->SubViewCount();
    // Subviews are kept from back to front, so those after cur are the ones that can cover it.
    for (int k = g->IndexOf(cur) + 1; k < n; ++k) {
      const TView* s = g->At(k);
      if (!(s->State & sfVisible)) continue;
      TRect r = s->GetBounds();
      if (row >= r.A.Y && row < r.B.Y) MarkSpan(mask, base, r.A.X, r.B.X, cellHidden);
      // The shadow is a strip to the right, starting lower, and a strip below, starting further
      // right. With a shadowSize of 2 by 1, a view over columns 10 to 19 and rows 3 to 7 shades
      // columns 20 and 21 in rows 4 to 8, and columns 12 to 19 in row 8.
      if (s->State & sfShadow) {
        if (row >= r.A.Y + shadowSize.Y && row < r.B.Y + shadowSize.Y)
          MarkSpan(mask, base, r.B.X, r.B.X + shadowSize.X, cellShadow);
        if (row >= r.B.Y && row < r.B.Y + shadowSize.Y)
          MarkSpan(mask, base, r.A.X + shadowSize.X, r.B.X, cellShadow);
      }
    }
    if (!(g->State & sfVisible)) return false;
    cur = g;
  }
  // cur is now the root, which has to supply the buffer. A tree whose root has none, such as views
  // not yet inserted in a program, shows nothing.
  buffer = const_cast<TView*>(cur)->ScreenBuffer();
  if (!buffer) return false;
  base += cur->Origin.X;
  row += cur->Origin.Y;
  if (row < 0 || row >= buffer->Height) return false;
  MarkSpan(mask, base, INT_MIN / 2, 0, cellHidden);
  MarkSpan(mask, base, buffer->Width, INT_MAX / 2, cellHidden);
  global = {base, row};
  return true;
}

// One vector per thread is reused for every row. The reference stays good until the next call on
// the same thread, which resets the contents, so a caller must be done with its mask before
// anything else draws or tests exposure.
std::vector<std::uint8_t>& MaskBuffer(int count) {
  static thread_local std::vector<std::uint8_t> mask;
  mask.assign(static_cast<std::size_t>(count), cellShown);
  return mask;
}

}  // namespace

TCommandSet TView::curCommandSet_ = InitialCommands();
bool TView::CommandSetChanged = false;

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
  // Deleting an inserted view takes it out of its owner first.
  if (Owner) Owner->RemoveDying(this);
}

// Reads the fields in the order and widths Store writes them. Derived stream forms begin with this
// block, so a change here must be made in both places and alters the format of stored views.
TView::TView(TStream& s) {
  Origin.X = s.ReadInt16();
  Origin.Y = s.ReadInt16();
  Size.X = s.ReadInt16();
  Size.Y = s.ReadInt16();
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
  // Coordinates are narrowed to 16 bits, so they must lie within -32768 to 32767 to come back
  // unchanged.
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

// ---- drawing ---------------------------------------------------------------

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(std::uint8_t{1}), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// Looks for a lock on the way up before drawing. The nearest locked group gets drawPending_ and
// nothing is drawn now, which lets several changes under one Lock end in a single redraw.
void TView::DrawView() {
  for (TGroup* g = Owner; g; g = g->Owner) {
    if (g->lockFlag_) {
      g->drawPending_ = true;
      return;
    }
  }
  // The loop above starts at Owner, so a group's own lock has to be tested separately.
  if (auto* self = dynamic_cast<TGroup*>(this); self && self->lockFlag_) {
    self->drawPending_ = true;
    return;
  }
  for (const TView* v = this; v; v = v->Owner)
    if (!(v->State & sfVisible)) return;
  if (!ScreenBuffer()) return;
  Draw();
}

TPalette TView::GetPalette() const { return {}; }

// Sends the index through the palette of this view and of each owner, skipping views with an empty
// palette; what the last palette yields is the screen attribute. If the view maps 2 to 5 and its
// owner has no palette, the next palette up is asked for entry 5. Entries count from 1: an index
// of 0 or beyond the palette's size, or an entry holding 0, gives errorAttr.
std::uint8_t TView::GetColor(std::uint8_t index) const {
  unsigned c = index;
  for (const TView* p = this; p; p = p->Owner) {
    TPalette pal = p->GetPalette();
    if (pal.Empty()) continue;
    if (c == 0 || c > pal.Size()) return errorAttr;
    c = pal[c];
    if (c == 0) return errorAttr;
  }
  return static_cast<std::uint8_t>(c);
}

// Maps the two bytes separately: 0x0301 looks up index 1 for the first attribute and index 3 for
// the second.
TAttrPair TView::GetColor(std::uint16_t indexPair) const {
  return MakeAttrPair(GetColor(static_cast<std::uint8_t>(indexPair & 0xFF)),
                      GetColor(static_cast<std::uint8_t>(indexPair >> 8)));
}

// All output of a view passes here, a row at a time. src[0] belongs to column x even when that
// column is clipped: with x -3, count 10 and a width of 5, columns 0 to 4 are written from src[3]
// to src[7].
void TView::WriteRow(int x, int y, int count, const TCell* src) {
  if (y < 0 || y >= Size.Y || count <= 0) return;
  int x0 = std::max(x, 0), x1 = std::min(x + count, Size.X);
  if (x0 >= x1) return;
  auto& mask = MaskBuffer(x1 - x0);
  TPoint g;
  TScreenBuffer* sb = nullptr;
  if (!RowMask(this, y, x0, mask, g, sb)) return;
  // g.X may be negative or the row may run past the right edge, but RowMask has marked such
  // columns hidden, so the loop skips them and out is not indexed outside its row.
  TCell* out = &sb->At(0, g.Y);
  for (int i = 0; i < x1 - x0; ++i) {
    std::uint8_t m = mask[static_cast<std::size_t>(i)];
    if (m == cellHidden) continue;
    TCell c = src[x0 - x + i];
    // A shadow replaces the colours and leaves the character readable.
    if (m == cellShadow) c.Attr = shadowAttr;
    out[g.X + i] = c;
  }
}

// buf holds h rows of w cells without gaps; w is also the step from row to row, so clipping is
// left to WriteRow.
void TView::WriteBuf(int x, int y, int w, int h, const TCell* buf) {
  for (int r = 0; r < h; ++r) WriteRow(x, y + r, w, buf + static_cast<std::ptrdiff_t>(r) * w);
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
  // A draw buffer holds one row; rows beyond the first repeat it.
  WriteLine(x, y, w, h, buf);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  w = std::min(w, maxViewWidth);
  for (int r = 0; r < h; ++r) WriteRow(x, y + r, w, buf.Data());
}

void TView::WriteStr(int x, int y, std::string_view str, std::uint8_t color) {
  TDrawBuffer b;
  int n = b.MoveStr(0, str, GetColor(color));
  WriteRow(x, y, std::min(n, maxViewWidth), b.Data());
}

void TView::WriteChar(int x, int y, std::uint8_t c, std::uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  count = std::min(count, maxViewWidth);
  b.MoveChar(0, c, GetColor(color), count);
  WriteRow(x, y, count, b.Data());
}

// True as soon as one cell can be seen; a cell in shadow counts as seen.
bool TView::Exposed() const {
  if (Size.X <= 0 || Size.Y <= 0) return false;
  for (int y = 0; y < Size.Y; ++y) {
    auto& mask = MaskBuffer(Size.X);
    TPoint g;
    TScreenBuffer* sb = nullptr;
    if (!RowMask(this, y, 0, mask, g, sb)) {
      // A row may fail because it lies outside an owner while another row shows, so the search
      // goes on. If the view itself is hidden no row can succeed, and it stops.
      if (!(State & sfVisible)) return false;
      continue;
    }
    for (auto m : mask)
      if (m != cellHidden) return true;
  }
  return false;
}

bool TView::ExposedAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Size.X || y >= Size.Y) return false;
  auto& mask = MaskBuffer(1);
  TPoint g;
  TScreenBuffer* sb = nullptr;
  return RowMask(this, y, x, mask, g, sb) && mask[0] != cellHidden;
}

// Passes the request up to the root; a view without an owner has no buffer, and DrawView then does
// nothing.
TScreenBuffer* TView::ScreenBuffer() { return Owner ? Owner->ScreenBuffer() : nullptr; }

// ---- events ----------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
      // The press goes on to the view's own handling only if it took the focus and has
      // ofFirstClick. Otherwise the click is used up by selecting, or by the refusal to give up
      // the focus.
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

// Takes an event and puts it back, so the test is as costly as GetEvent: under a TProgram it may
// run Idle and wait for the driver.
bool TView::EventAvail() {
  TEvent e;
  GetEvent(e);
  if (e.What != evNothing) PutEvent(e);
  return e.What != evNothing;
}

// Leaving this in InfoPtr is how Message tells its caller which view handled the event.
void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.Message.InfoPtr = this;
}

bool TView::InputExhausted() { return Owner ? Owner->InputExhausted() : false; }

// Waits for an event in mask and returns true, or false once the button is released. Other events
// read meanwhile are dropped, so this suits tracking loops that own the mouse.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
  do {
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

bool TView::ContainsMouse(const TEvent& event) const {
  return (State & sfVisible) && MouseInView(event.Mouse.Where);
}

// ---- state -----------------------------------------------------------------

void TView::SetState(std::uint16_t aState, bool enable) {
  if (enable)
    State |= aState;
  else
    State &= static_cast<std::uint16_t>(~aState);
  // Without an owner there is nothing to redraw and nobody to tell; the bits alone change.
  if (!Owner) return;
  // Showing and hiding both alter what is seen of the views behind, so the owner redraws, not just
  // this view. A selectable view that comes or goes may also change which view is current.
  if (aState & sfVisible) {
    Owner->DrawView();
    if (Options & ofSelectable) Owner->ResetCurrent();
  }
  if (aState & sfShadow) Owner->DrawView();
  if (aState & sfFocused)
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

bool TView::Valid(std::uint16_t) { return true; }

std::uint16_t TView::GetHelpCtx() { return (State & sfDragging) ? std::uint16_t{hcDragging} : HelpCtx; }

std::size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

// ---- geometry --------------------------------------------------------------

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }
TRect TView::GetExtent() const { return TRect(0, 0, Size.X, Size.Y); }

// The owner's clip rectangle is in the owner's coordinates, as GetBounds is, so the two can be
// intersected before moving to this view's own. A view over columns 5 to 25 in an owner 20 wide
// yields 5 to 20, which becomes 0 to 15.
TRect TView::GetClipRect() const {
  TRect clip = GetBounds();
  if (Owner) {
    TRect oc = Owner->GetClipRect();
    clip.Intersect(oc);
  }
  clip.Move(-Origin.X, -Origin.Y);
  return clip;
}

// Bounds turned inside out give a size of 0 and not a negative one; the origin is taken as it is.
void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
  if (Size.X < 0) Size.X = 0;
  if (Size.Y < 0) Size.Y = 0;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

// Works out the bounds that follow from a change of delta in the owner's size. The owner must
// already have its new size, and the result is handed back without being applied.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  auto grow = [this](int& v, int s, int d) {
    if (GrowMode & gfGrowRel) {
      // s is the new owner size, so s - d is the old one, and half of it is added to round to the
      // nearest. An edge at 20 in an owner growing from 80 to 100 moves to (20 * 100 + 40) / 80 =
      // 25; without gfGrowRel it moves to 40.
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
  // The upper left corner stays and the lower right one gives way. std::clamp needs its upper
  // bound not to be below the lower, hence the max when the owner is smaller than the minimum
  // size.
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, mn.X, std::max(mn.X, mx.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, mn.Y, std::max(mn.Y, mx.Y));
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
  // Unchanged bounds end here, which spares a redraw for each mouse move or key that has no
  // effect.
  if (bounds == GetBounds()) return;
  if (Owner && (State & sfVisible)) {
    // What lay under the old position must be drawn again, shadows too.
    Owner->Lock();
    // Under the lock ChangeBounds merely notes that drawing is due, so old and new place are
    // redrawn together at Unlock. drawPending_ is set by hand in case ChangeBounds did not note
    // it.
    ChangeBounds(bounds);
    Owner->drawPending_ = true;
    Owner->Unlock();
  } else {
    ChangeBounds(bounds);
  }
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + Size.X, y + Size.Y)); }
// x and y are the new width and height, not a corner.
void TView::GrowTo(int x, int y) { Locate(TRect(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y)); }

// Adds the root's own origin too, as RowMask does, so the results match positions in the screen
// buffer.
TPoint TView::MakeGlobal(TPoint source) const {
  for (const TView* v = this; v; v = v->Owner) source += v->Origin;
  return source;
}

TPoint TView::MakeLocal(TPoint source) const {
  for (const TView* v = this; v; v = v->Owner) source -= v->Origin;
  return source;
}

// Moves or resizes the view in a loop of its own until the button is released, Enter or Esc is
// pressed, a command arrives or input runs out. A mouse press starts mouse tracking; any other
// event starts the keyboard form. sfDragging is set throughout, which switches GetHelpCtx to the
// dragging context.
void TView::DragView(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize) {
  auto moveGrow = [&](TPoint p, TPoint s) {
    s.X = std::clamp(s.X, minSize.X, std::max(minSize.X, maxSize.X));
    s.Y = std::clamp(s.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
    // Keeps at least one column and row within limits: with limits 0 to 80 and a width of 10, X
    // may run from -9 to 79. The dmLimit bits then hold single edges fully inside; the high edges
    // come last and win if the view is larger than the limits.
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
      // Remembers where the view was gripped, so it does not jump to the mouse. With the origin at
      // 10 and a press at 13 the offset is -3, and a mouse at 20 puts the origin at 17.
      TPoint offset = Origin - ownerLocal(event.Mouse.Where);
      do {
        moveGrow(ownerLocal(event.Mouse.Where) + offset, Size);
      } while (MouseEvent(event, evMouseMove));
      // A release ends the loop before its position has been used, so it is applied here.
      moveGrow(ownerLocal(event.Mouse.Where) + offset, Size);
    } else {
      // Resizing keeps the distance between the mouse and the lower right edge in the same way.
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
      // If both moving and growing are allowed, Shift picks growing; if only growing is, the
      // arrows resize without it.
      bool grow = (mode & dmDragGrow) && (!(mode & dmDragMove) || (e.KeyDown.ShiftState & kbShift));
      TPoint& t = grow ? s : p;
      bool done = false;
      switch (e.KeyDown.KeyCode) {
        case kbLeft: --t.X; break;
        case kbRight: ++t.X; break;
        case kbUp: --t.Y; break;
        case kbDown: ++t.Y; break;
        case kbCtrlLeft: t.X -= 8; break;
        case kbCtrlRight: t.X += 8; break;
        // Home, End, PgUp and PgDn set the position directly, also when the arrows are resizing.
        case kbHome: p.X = limits.A.X; break;
        case kbEnd: p.X = limits.B.X - s.X; break;
        case kbPgUp: p.Y = limits.A.Y; break;
        case kbPgDn: p.Y = limits.B.Y - s.Y; break;
        case kbEnter: done = true; break;
        case kbEsc:
          // Goes back through Locate and leaves the loop before moveGrow, so the limits of the
          // drag are not applied to the old bounds.
          Locate(saved);
          done = true;
          break;
        default: break;
      }
      if (done) break;
      moveGrow(p, s);
    }
  }
  SetState(sfDragging, false);
}

// ---- focus and Z-order -----------------------------------------------------

void TView::Select() {
  if (!(Options & ofSelectable)) return;
  // Z-order comes first: the view is brought to the front before it is made current.
  if (Options & ofTopSelect) MakeFirst();
  if (Owner && Owner->Current != this) Owner->SetCurrent(this, normalSelect);
}

// Focuses the owners from the top down, then selects this view. The climb stops at a view that is
// selected or modal, which counts as success. A current view with ofValidate is asked first, and
// its refusal leaves the selection in this owner as it was.
bool TView::Focus() {
  bool result = true;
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

// Reorders the owner's list, which runs from back to front; a null target sends the view to the
// back. A target with another owner is ignored.
void TView::PutInFrontOf(TView* target) {
  if (!Owner || target == this || (target && target->Owner != Owner)) return;
  auto& v = Owner->subViews_;
  int from = Owner->IndexOf(this);
  // The pointer is moved out before the erase, which would otherwise delete this view.
  std::unique_ptr<TView> me = std::move(v[static_cast<std::size_t>(from)]);
  v.erase(v.begin() + from);
  // Looked up after the erase, since that shifts the indices: putting A in front of B in A, B, C
  // leaves B, C, so A goes in at 1 and the list becomes B, A, C.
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

// Next means one step towards the back, PrevView one step towards the front; at either end the
// result is null and does not wrap around.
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
  for (TView* v = root;;) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (!g || !g->Current) break;
    v = g->Current;
    if (v->State & sfModal) top = v;
  }
  // If no view on the chain of current views is modal, the nearest modal view among this view and
  // its owners is used.
  if (top) return top;
  for (TView* p = this; p; p = p->Owner)
    if (p->State & sfModal) return p;
  return nullptr;
}

void TView::SetCursor(int x, int y) { Cursor = {x, y}; }

// ---- modal views -----------------------------------------------------------

std::uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(std::uint16_t command) {
  TView* p = TopView();
  // Passes the command to the innermost modal view. The test against this keeps a view that is
  // itself on top from calling itself without end.
  if (p && p != this) p->EndModal(command);
}

// ---- commands --------------------------------------------------------------

bool TView::CommandEnabled(std::uint16_t command) { return curCommandSet_.Has(command); }

// The flag is raised only if the set really differs, so enabling what is already enabled causes no
// broadcast. TProgram::Idle clears the flag, and nothing here does.
void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet before = curCommandSet_;
  curCommandSet_.EnableCmd(commands);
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
  // Compared before the assignment, while the old set is still there.
  if (!(commands == curCommandSet_)) CommandSetChanged = true;
  curCommandSet_ = commands;
}

// Sends the event straight to the receiver, past any queue. The result is null if nobody cleared
// the event; otherwise it is what InfoPtr then holds, which after ClearEvent is the view that
// answered.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.InfoPtr = infoPtr;
  receiver->HandleEvent(e);
  return e.What == evNothing ? e.Message.InfoPtr : nullptr;
}

// Sends a number where Message sends a pointer; the result is still read from InfoPtr, so a
// handler has to clear the event with ClearEvent for its address to come back.
void* MessageInt(TView* receiver, std::uint16_t what, std::uint16_t command, long infoInt) {
  if (!receiver) return nullptr;
  TEvent e;
  e.What = what;
  e.Message.Command = command;
  e.Message.InfoInt = infoInt;
  receiver->HandleEvent(e);
  return e.What == evNothing ? e.Message.InfoPtr : nullptr;
}

}  // namespace tv
