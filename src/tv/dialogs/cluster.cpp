// Clusters: layout in columns, keys, hot letters and mouse.
#include "tv/dialogs/cluster.h"

#include <algorithm>

#include "tv/dialogs/dialog_commands.h"
#include "tv/dialogs/validator.h"
#include "tv/views/group.h"
#include "tv/views/hot_text.h"

namespace tv {

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings)
    : TView(bounds), Strings(std::move(aStrings)) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  State |= sfCursorVis;
}

TCluster::TCluster(TStream& s) : TView(s) {
  Value = s.ReadWord();
  Sel = s.ReadWord();
  EnableMask = s.ReadLong();
  const std::uint16_t n = s.ReadWord();
  // An implausible count fails the stream before any text is read. Below the limit, the loop still
  // stops at the first failed read.
  if (n > 256) {
    s.Error(stReadError, 0);
    return;
  }
  for (int i = 0; i < n && s.Ok(); ++i) Strings.push_back(s.ReadStr());
  // Sel is used as an index into Strings, so a stored value past the end falls back to the first
  // item.
  if (Sel >= Count()) Sel = 0;
}

void TCluster::Store(TStream& s) const {
  TView::Store(s);
  s.WriteWord(Value);
  s.WriteWord(static_cast<std::uint16_t>(Sel));
  s.WriteLong(EnableMask);
  s.WriteWord(static_cast<std::uint16_t>(Strings.size()));
  for (const auto& str : Strings) s.WriteStr(str);
}

TPalette TCluster::GetPalette() const { return CCluster(); }

// Draws nothing itself; the derived classes call DrawBox with their own icon and marker.
void TCluster::Draw() {}

bool TCluster::ButtonState(int item) const {
  if (item < 0 || item >= Count()) return false;
  // Items from 32 on have no bit in the mask. Testing that first also avoids shifting a 32-bit
  // value by 32 or more, which is undefined.
  return item >= 32 || (EnableMask >> item) & 1;
}

void TCluster::SetButtonState(std::uint32_t mask, bool enable) {
  // Bit i stands for item i, so a mask of 5 changes items 0 and 2 and leaves the others as they
  // were.
  EnableMask = enable ? (EnableMask | mask) : (EnableMask & ~mask);
  DrawView();
}

// Items fill a column from the top before the next one starts: with Size.Y 3, item 4 is in row 1
// of the second column. A height of zero must not reach the division.
int TCluster::Row(int item) const { return Size.Y > 0 ? item % Size.Y : 0; }

int TCluster::Column(int item) const {
  // Each column is as wide as its widest text plus the box.
  if (Size.Y <= 0) return 0;
  // With Size.Y 2 and texts 3, 5 and 4 cells wide, items 0 and 1 are at 0 and item 2 at 5 + 6 =
  // 11. The 6 is the five-cell icon plus one blank cell between columns.
  int x = 0, width = 0;
  for (int i = 0; i < item; ++i) {
    if (i % Size.Y == 0 && i) {
      x += width + 6;
      width = 0;
    }
    width = std::max(width, CStrLen(Strings[static_cast<std::size_t>(i)]));
  }
  // The loop stops before item itself, so when item opens a column the width of the column before
  // it is still to be added.
  if (item % Size.Y == 0 && item) x += width + 6;
  return x;
}

int TCluster::FindSel(TPoint p) const {
  if (p.X < 0 || p.Y < 0 || p.X >= Size.X || p.Y >= Size.Y) return -1;
  // Goes backwards because column 0 would match every x. With columns at 0 and 11, x = 12 finds
  // the second and x = 10 the first.
  for (int i = Count() - 1; i >= 0; --i)
    if (Row(i) == p.Y && Column(i) <= p.X) {
      // The first item of this row whose column starts at or before x.
      return i;
    }
  return -1;
}

void TCluster::DrawBox(const char* icon, std::uint8_t marker) {
  const TAttrPair normal = GetColor(static_cast<std::uint16_t>(0x0301));
  const TAttrPair selected = GetColor(static_cast<std::uint16_t>(0x0402));
  const TAttrPair disabled = GetColor(static_cast<std::uint16_t>(0x0505));
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), Size.X);
    // Stepping by the height visits the items of one row, a column at a time. The max keeps the
    // step from being zero.
    for (int i = y; i < Count(); i += std::max(1, Size.Y)) {
      const int x = Column(i);
      if (x >= Size.X) break;
      TAttrPair c = normal;
      if (!ButtonState(i))
        c = disabled;
      else if (i == Sel && GetState(sfFocused))
        c = selected;
      b.MoveCStr(x, icon, c);
      // Cell 2 is the middle of the five-cell icon, between its brackets; the text follows at cell
      // 5.
      if (Mark(i)) b.PutChar(x + 2, marker);
      b.MoveCStr(x + 5, Strings[static_cast<std::size_t>(i)], c);
    }
    WriteBuf(0, y, Size.X, 1, b);
  }
  SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::MoveSel(int to) {
  // A disabled or out-of-range target changes nothing, so MovedTo never gets one from here.
  if (to < 0 || to >= Count() || !ButtonState(to)) return;
  Sel = to;
  // Radio buttons take the new item as their Value here, while check boxes only move the
  // selection.
  MovedTo(Sel);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(Options & ofSelectable)) return;
  if (event.What == evMouseDown) {
    int item = FindSel(MakeLocal(event.Mouse.Where));
    if (item >= 0 && ButtonState(item)) {
      Sel = item;
      DrawView();
    }
    // Dragging moves Sel over enabled items without touching Value. Only the release presses, and
    // only on the selected item, so letting go outside the cluster cancels the press.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
      const int over = FindSel(MakeLocal(event.Mouse.Where));
      if (over >= 0 && ButtonState(over) && over != Sel) {
        Sel = over;
        DrawView();
      }
    }
    if (event.What == evMouseUp) {
      const int at = FindSel(MakeLocal(event.Mouse.Where));
      if (at >= 0 && at == Sel && ButtonState(at)) {
        Press(at);
        DrawView();
      }
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  const int n = Count();
  if (n == 0) return;
  if (GetState(sfFocused)) {
    int to = -1;
    switch (event.KeyDown.KeyCode) {
      case kbUp:
        to = (Sel + n - 1) % n;
        break;
      case kbDown:
        to = (Sel + 1) % n;
        break;
      case kbLeft:
        // One column is Size.Y items. With 5 items in rows of 3, Left from 4 goes to 1, and from
        // 1, which has no column to its left, to the previous item, 0. Right from 2 likewise goes
        // on to 3.
        to = Sel - Size.Y >= 0 ? Sel - Size.Y : (Sel + n - 1) % n;
        break;
      case kbRight:
        to = Sel + Size.Y < n ? Sel + Size.Y : (Sel + 1) % n;
        break;
      default:
        break;
    }
    if (to >= 0) {
      // Skip disabled items in the direction of travel.
      const int step = (event.KeyDown.KeyCode == kbUp || event.KeyDown.KeyCode == kbLeft) ? n - 1 : 1;
      // Limited to n steps so that it ends when every item is disabled; MoveSel then refuses the
      // target.
      for (int k = 0; k < n && !ButtonState(to); ++k) to = (to + step) % n;
      MoveSel(to);
      ClearEvent(event);
      return;
    }
    if (event.KeyDown.CharCode == ' ' && (event.KeyDown.ShiftState & (kbAltShift | kbCtrlShift)) == 0) {
      if (ButtonState(Sel)) Press(Sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  // An unmodified hot letter is accepted while the cluster has the focus, or after the focused
  // view has passed the key on.
  const bool plain = GetState(sfFocused) || (Owner && Owner->Phase == phPostProcess);
  for (int i = 0; i < n; ++i) {
    if (!IsHotKey(Strings[static_cast<std::size_t>(i)], event.KeyDown.KeyCode, event.KeyDown.CharCode, plain)) continue;
    // Focus can be refused, and then neither Sel nor Value changes. The key is consumed either
    // way, and the first matching item wins.
    if (ButtonState(i) && Focus()) {
      Sel = i;
      MovedTo(Sel);
      Press(Sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
}

void TCluster::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & sfFocused) DrawView();
}

void TCluster::GetData(void* rec) { PutRecWord(rec, Value); }

void TCluster::SetData(const void* rec) {
  Value = GetRecWord(rec);
  DrawView();
}

void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  // For radio buttons Value is an item number, so the selection follows it. A number past the last
  // item marks none and leaves Sel alone.
  if (Value < Count()) Sel = Value;
  DrawView();
}

}  // namespace tv
