#include "tv/views/desktop.h"

#include <algorithm>
#include <cmath>

#include "tv/objects/streams.h"
#include "tv/views/window.h"

namespace tv {

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = InitBackground(GetExtent());
  if (Background) Insert(Background);
}

TDeskTop::TDeskTop(TStream& s) : TGroup(s) {
  int b = s.ReadWord();
  Background = b > 0 && b <= SubViewCount() ? dynamic_cast<TBackground*>(At(b - 1)) : nullptr;
  TileColumnsFirst = s.ReadByte() != 0;
}

void TDeskTop::Store(TStream& s) const {
  TGroup::Store(s);
  s.WriteWord(static_cast<std::uint16_t>(Background ? IndexOf(Background) + 1 : 0));
  s.WriteByte(TileColumnsFirst ? 1 : 0);
}

TBackground* TDeskTop::InitBackground(const TRect& bounds) { return new TBackground(bounds, defaultBkgrnd); }

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmNext: {
      // The back-most window comes to the front, so repeated F6 visits all.
      for (int i = 0; i < SubViewCount(); ++i) {
        TView* v = At(i);
        if (v != Current && (v->State & sfVisible) && (v->Options & ofSelectable) && !(v->State & sfDisabled)) {
          if (v->Focus()) break;
        }
      }
      ClearEvent(event);
      break;
    }
    case cmPrev:
      // The front window goes to the back, just above the background.
      if (Current && Valid(cmReleasedFocus)) Current->PutInFrontOf(Background);
      ClearEvent(event);
      break;
    default:
      break;
  }
}

std::vector<TView*> TDeskTop::Tileable() const {
  std::vector<TView*> v;
  for (int i = 0; i < SubViewCount(); ++i) {
    TView* p = At(i);
    if ((p->Options & ofTileable) && (p->State & sfVisible)) v.push_back(p);
  }
  return v;
}

void TDeskTop::Cascade(const TRect& r) {
  auto wins = Tileable();
  int n = static_cast<int>(wins.size());
  if (n == 0) return;
  TPoint mn, mx;
  wins.back()->SizeLimits(mn, mx);
  if (r.Width() - (n - 1) < mn.X || r.Height() - (n - 1) < mn.Y) {
    TileError();
    return;
  }
  Lock();
  // Back to front, each one step further in; the front window ends last.
  for (int k = 0; k < n; ++k) wins[static_cast<std::size_t>(k)]->Locate(TRect(r.A.X + k, r.A.Y + k, r.B.X, r.B.Y));
  Unlock();
}

void TDeskTop::Tile(const TRect& r) {
  auto wins = Tileable();
  int n = static_cast<int>(wins.size());
  if (n == 0) return;
  int major = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  // A near-square grid: as many columns as the square root, rounded up;
  // with TileColumnsFirst the rows are counted that way instead.
  int cols = TileColumnsFirst ? std::max(1, (n + major - 1) / major) : major;
  int fullRows = n / cols, extra = n % cols;
  // The right-most columns take one window more; the front window is
  // placed top left.
  TPoint mn, mx;
  wins.back()->SizeLimits(mn, mx);
  int maxRows = fullRows + (extra ? 1 : 0);
  if (r.Width() / cols < mn.X || r.Height() / maxRows < mn.Y) {
    TileError();
    return;
  }
  Lock();
  int k = n - 1;  // front window first, placed top left
  for (int c = 0; c < cols; ++c) {
    int rows = fullRows + (c >= cols - extra ? 1 : 0);
    int x0 = r.A.X + r.Width() * c / cols, x1 = r.A.X + r.Width() * (c + 1) / cols;
    for (int row = 0; row < rows && k >= 0; ++row, --k) {
      int y0 = r.A.Y + r.Height() * row / rows, y1 = r.A.Y + r.Height() * (row + 1) / rows;
      wins[static_cast<std::size_t>(k)]->Locate(TRect(x0, y0, x1, y1));
    }
  }
  Unlock();
}

}  // namespace tv
