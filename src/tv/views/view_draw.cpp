// Drawing: colours through the palettes, and writes clipped to the owners
// and to the views in front, darkened where their shadows fall.
#include "tv/views/view.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "tv/views/group.h"
#include "tv/views/screen_buffer.h"

namespace tv {

namespace {

// Per-cell visibility of a row while it is written: 0 shown, 1 hidden by a
// view in front or outside an owner, 2 in a shadow.
enum : std::uint8_t { cellShown = 0, cellHidden = 1, cellShadow = 2 };

// Marks the half-open span [from, to), cut to the mask. With base 10 and a mask of 5 cells, 12 to
// 20 marks indexes 2 to 4. Hidden overwrites whatever is there while a shadow takes only shown
// cells, so the result is the same in whatever order the views are visited.
void MarkSpan(std::vector<std::uint8_t>& mask, int base, int from, int to, std::uint8_t mark) {
  // from/to are in level coordinates; base is the level coordinate of mask[0].
  int lo = std::max(from - base, 0);
  int hi = std::min(to - base, static_cast<int>(mask.size()));
  for (int i = lo; i < hi; ++i) {
    if (mark == cellHidden || mask[static_cast<std::size_t>(i)] == cellShown) mask[static_cast<std::size_t>(i)] = mark;
  }
}

// Fills mask for the local row y, columns [x0, x0 + mask.size()) of v, and
// gives the screen position of mask[0]. False when nothing of it can show.
bool RowMask(const TView* v, int y, int x0, std::vector<std::uint8_t>& mask, TPoint& global, TScreenBuffer*& buffer) {
  if (!(v->State & sfVisible)) return false;
  int base = x0, row = y;
  const TView* cur = v;
  // Climbs from owner to owner, shifting base and row into the next level's coordinates. The mask
  // indexes keep meaning the same cells of v, so marks made at different levels add up in one
  // mask.
  while (cur->Owner) {
    const TGroup* g = cur->Owner;
    base += cur->Origin.X;
    row += cur->Origin.Y;
    if (row < 0 || row >= g->Size.Y) return false;
    // The halved limits leave room for MarkSpan to subtract base without integer overflow.
    MarkSpan(mask, base, INT_MIN / 2, 0, cellHidden);
    MarkSpan(mask, base, g->Size.X, INT_MAX / 2, cellHidden);
    int n = g->SubViewCount();
    // Views with a higher index than cur lie in front of it; those with a lower one cannot cover
    // it and are skipped.
    for (int k = g->IndexOf(cur) + 1; k < n; ++k) {
      const TView* s = g->At(k);
      if (!(s->State & sfVisible)) continue;
      TRect r = s->GetBounds();
      if (row >= r.A.Y && row < r.B.Y) MarkSpan(mask, base, r.A.X, r.B.X, cellHidden);
      if (s->State & sfShadow) {
        // A shadow is two strips that do not overlap. With a shadow 2 wide and 1 high, a view at
        // (5,3)-(15,8) darkens columns 15 and 16 on rows 4 to 8 here, and columns 7 to 14 on row 8
        // below.
        if (row >= r.A.Y + shadowSize.Y && row < r.B.Y + shadowSize.Y)
          MarkSpan(mask, base, r.B.X, r.B.X + shadowSize.X, cellShadow);
        if (row >= r.B.Y && row < r.B.Y + shadowSize.Y) MarkSpan(mask, base, r.A.X + shadowSize.X, r.B.X, cellShadow);
      }
    }
    if (!(g->State & sfVisible)) return false;
    cur = g;
  }
  buffer = const_cast<TView*>(cur)->ScreenBuffer();
  if (!buffer) return false;
  // The loop adds origins only for views that have an owner, so the topmost view's own place on
  // the screen is added here.
  base += cur->Origin.X;
  row += cur->Origin.Y;
  if (row < 0 || row >= buffer->Height) return false;
  MarkSpan(mask, base, INT_MIN / 2, 0, cellHidden);
  MarkSpan(mask, base, buffer->Width, INT_MAX / 2, cellHidden);
  global = {base, row};
  return true;
}

// One buffer per thread is reused for row after row to save allocations. The next call overwrites
// it, so a caller must be done with one mask before asking for another.
std::vector<std::uint8_t>& MaskBuffer(int count) {
  static thread_local std::vector<std::uint8_t> mask;
  mask.assign(static_cast<std::size_t>(count), cellShown);
  return mask;
}

}  // namespace

// ---- drawing ---------------------------------------------------------------

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', GetColor(std::uint8_t{1}), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// Draws at once unless a group above is locked; then that group is marked as pending and nothing
// is written.
void TView::DrawView() {
  for (TGroup* g = Owner; g; g = g->Owner) {
    if (g->lockFlag_) {
      g->drawPending_ = true;
      return;
    }
  }
  // The loop above starts at the owner, so a group that is itself locked needs this check of its
  // own.
  if (auto* self = dynamic_cast<TGroup*>(this); self && self->lockFlag_) {
    self->drawPending_ = true;
    return;
  }
  for (const TView* v = this; v; v = v->Owner)
    if (!(v->State & sfVisible)) return;
  if (!ScreenBuffer()) return;
  Draw();
}

// An empty palette makes GetColor pass the index on unchanged to the owner.
TPalette TView::GetPalette() const { return {}; }

// Looks the index up in the view's palette and the result in the next owner's, up to the top,
// where it is the screen attribute. If entry 1 here holds 8, the owner's entry 8 is looked up
// next. An index of 0 or past a palette's end gives errorAttr.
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

TAttrPair TView::GetColor(std::uint16_t indexPair) const {
  return MakeAttrPair(GetColor(static_cast<std::uint8_t>(indexPair & 0xFF)),
                      GetColor(static_cast<std::uint8_t>(indexPair >> 8)));
}

void TView::WriteRow(int x, int y, int count, const TCell* src) {
  if (y < 0 || y >= Size.Y || count <= 0) return;
  // Cuts the row to the view. For x = -3 and count = 10 the cells 0 to 6 remain, and src is read
  // from index 3 on, so the text keeps its place.
  int x0 = std::max(x, 0), x1 = std::min(x + count, Size.X);
  if (x0 >= x1) return;
  auto& mask = MaskBuffer(x1 - x0);
  TPoint g;
  TScreenBuffer* sb = nullptr;
  if (!RowMask(this, y, x0, mask, g, sb)) return;
  // Points at column 0 of the row. g.X may be negative when the view sticks out on the left, but
  // those cells are marked hidden and skipped before out is indexed.
  TCell* out = &sb->At(0, g.Y);
  for (int i = 0; i < x1 - x0; ++i) {
    std::uint8_t m = mask[static_cast<std::size_t>(i)];
    if (m == cellHidden) continue;
    TCell c = src[x0 - x + i];
    // A shadow replaces the attribute alone; the character underneath stays readable.
    if (m == cellShadow) c.Attr = shadowAttr;
    out[g.X + i] = c;
  }
}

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

bool TView::Exposed() const {
  if (Size.X <= 0 || Size.Y <= 0) return false;
  for (int y = 0; y < Size.Y; ++y) {
    auto& mask = MaskBuffer(Size.X);
    TPoint g;
    TScreenBuffer* sb = nullptr;
    if (!RowMask(this, y, 0, mask, g, sb)) {
      // An invisible view fails for every row, so the search stops; otherwise just this row lies
      // outside and the next may still show.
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

// Passes the question up to the owner. A view without one has no buffer, and both DrawView and
// RowMask give up on null.
TScreenBuffer* TView::ScreenBuffer() { return Owner ? Owner->ScreenBuffer() : nullptr; }

}  // namespace tv
