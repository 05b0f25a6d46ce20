// List viewers.
#include "tv/dialogs/list_viewer.h"

#include <algorithm>

#include "tv/dialogs/dialog_commands.h"
#include "tv/views/commands.h"
#include "tv/views/group.h"
#include "tv/views/peer_view.h"

namespace tv {

// At least one column is enforced because widths are divided by NumCols. SetSteps runs before
// SetParams, which passes the bar's steps on unchanged. The vertical bar has an empty range until
// SetRange is called.
TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), HScrollBar(aHScrollBar), VScrollBar(aVScrollBar), NumCols(std::max(1, aNumCols)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
  SetSteps();
  if (VScrollBar) VScrollBar->SetParams(0, 0, 0, VScrollBar->PgStep, VScrollBar->ArStep);
}

TListViewer::TListViewer(TStream& s) : TView(s) {
  GetPeerViewPtr(s, HScrollBar);
  GetPeerViewPtr(s, VScrollBar);
  NumCols = s.ReadWord();
  TopItem = s.ReadWord();
  Focused = s.ReadWord();
  Range = s.ReadWord();
  // Only 1 to 64 columns are accepted; any other count falls back to 1 and fails the stream.
  if (NumCols < 1 || NumCols > 64) {
    NumCols = 1;
    s.Error(stReadError, 0);
  }
  if (Range < 0) Range = 0;
  // Both indexes are forced into the range, and become 0 for an empty list, so that later drawing
  // and key moves start from a usable position.
  Focused = std::clamp(Focused, 0, std::max(0, Range - 1));
  TopItem = std::clamp(TopItem, 0, std::max(0, Range - 1));
}

void TListViewer::Store(TStream& s) const {
  TView::Store(s);
  PutPeerViewPtr(s, this, HScrollBar);
  PutPeerViewPtr(s, this, VScrollBar);
  s.WriteWord(static_cast<std::uint16_t>(NumCols));
  s.WriteWord(static_cast<std::uint16_t>(TopItem));
  s.WriteWord(static_cast<std::uint16_t>(Focused));
  s.WriteWord(static_cast<std::uint16_t>(Range));
}

TPalette TListViewer::GetPalette() const { return CListViewer(); }

// In one column a page is one row less than the height, so a line of context stays: height 10
// gives steps 9 and 1. With 3 columns a page is all 30 items and an arrow step is one column, 10.
void TListViewer::SetSteps() {
  if (VScrollBar) {
    const int pg = NumCols == 1 ? std::max(1, Size.Y - 1) : PageItems();
    VScrollBar->SetStep(pg, NumCols == 1 ? 1 : std::max(1, Size.Y));
  }
  if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.X / NumCols), 1);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The steps derive from Size, so they are set again once the base class has applied the new
  // bounds.
  SetSteps();
}

std::string TListViewer::GetText(int, int) { return {}; }

void TListViewer::Draw() {
  const bool active = GetState(sfSelected) && GetState(sfActive);
  const std::uint8_t normal = GetColor(static_cast<std::uint8_t>(active ? 1 : 2));
  const std::uint8_t focusedColor = GetColor(static_cast<std::uint8_t>(3));
  const std::uint8_t selectedColor = GetColor(static_cast<std::uint8_t>(4));
  const std::uint8_t divider = GetColor(static_cast<std::uint8_t>(5));
  const int indent = HScrollBar ? HScrollBar->Value : 0;
  const int colWidth = ColWidth();
  bool cursorSet = false;
  TDrawBuffer b;
  for (int i = 0; i < Size.Y; ++i) {
    for (int j = 0; j < NumCols; ++j) {
      // Items run down each column before the next begins. With 10 rows and TopItem 20, row 2 of
      // column 1 is item 32.
      const int item = j * Size.Y + i + TopItem;
      const int curCol = j * colWidth;
      std::uint8_t color = normal;
      // The focused colour and the cursor appear only in an active list. Otherwise the focused
      // item reaches the next branch, where the default IsSelected gives it the selected colour.
      if (active && item == Focused && Range > 0) {
        color = focusedColor;
        SetCursor(curCol + 1, i);
        cursorSet = true;
      } else if (item < Range && IsSelected(item)) {
        color = selectedColor;
      }
      b.MoveChar(curCol, ' ', color, colWidth);
      if (item < Range) {
        // The scrolled-off characters are asked for too, since the first indent of them are cut
        // away below.
        std::string text = GetText(item, colWidth + indent);
        text = indent < static_cast<int>(text.size()) ? text.substr(static_cast<std::size_t>(indent)) : "";
        // Two cells of the column are not text: the blank in front and the divider at its end.
        if (static_cast<int>(text.size()) > colWidth - 2)
          text.resize(static_cast<std::size_t>(std::max(0, colWidth - 2)));
        b.MoveStr(curCol + 1, text, color);
      }
      // ColWidth is one more than an even share, which pushes the last divider out of view. With
      // 20 cells and 2 columns it is 11: dividers fall at 10 and 21, and only the first is
      // written.
      b.MoveChar(curCol + colWidth - 1, 0xB3, divider, 1);
    }
    WriteLine(0, i, Size.X, 1, b);
  }
  // Without a focused item on show, the cursor is put outside the view.
  if (!cursorSet) SetCursor(-1, -1);
}

// Does not check item against the range; FocusItemNum does that. TopItem changes only when item
// lies outside the shown page.
void TListViewer::FocusItem(int item) {
  Focused = item;
  // A list squeezed to no rows (or stored so) still counts its columns in
  // rows of one.
  const int rows = std::max(1, Size.Y);
  if (item < TopItem) {
    // With several columns the top must start a column: item 17 with 5 rows gives 15.
    TopItem = NumCols == 1 ? item : item - item % rows;
  } else if (item >= TopItem + PageItems()) {
    // The item goes to the last row, or into the last column. One column of 10 rows puts item 12
    // below top 3. With 3 columns of 5 rows, item 17 gives 17 - 2 - 10 = 5, so items 5 to 19 show.
    TopItem = NumCols == 1 ? item - rows + 1 : item - item % rows - rows * (NumCols - 1);
  }
  if (TopItem < 0) TopItem = 0;
  // Focused is already set here, so when the bar reports its change, HandleBroadcast finds the two
  // equal and the exchange ends.
  if (VScrollBar && VScrollBar->Value != item) VScrollBar->SetValue(item);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  item = std::clamp(item, 0, std::max(0, Range - 1));
  // An unchanged item needs no work, except in an empty list, where FocusItem(0) still resets the
  // top and redraws.
  if (item != Focused || Range == 0) FocusItem(item);
}

void TListViewer::SelectItem(int item) {
  (void)item;
  // The message carries the list, not the item, so a receiver has to read Focused from it.
  Message(Owner, evBroadcast, cmListItemSelected, this);
}

// Focused is pulled into the range first, because TopItem is then limited by it. Shrinking to 4
// items with Focused 7 and TopItem 5 leaves both at 3. The scroll bar gets the new limits but
// keeps its steps.
void TListViewer::SetRange(int aRange) {
  Range = std::max(0, aRange);
  if (Focused >= Range) Focused = std::max(0, Range - 1);
  if (TopItem > Focused) TopItem = Focused;
  if (VScrollBar) VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep, VScrollBar->ArStep);
  DrawView();
}

// The bars are separate views, so they are shown and hidden along with the list's active and
// visible state.
void TListViewer::ShowScrollBars() {
  const bool show = GetState(sfActive) && GetState(sfVisible);
  for (TScrollBar* sb : {HScrollBar, VScrollBar}) {
    if (!sb) continue;
    if (show)
      sb->Show();
    else
      sb->Hide();
  }
}

void TListViewer::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfVisible)) {
    ShowScrollBars();
    DrawView();
  }
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event);
      ClearEvent(event);
      break;
    case evMouseWheel:
      if (!MouseInView(event.Mouse.Where)) return;
      // One wheel unit moves 3 items in a single column, or one whole column when there are
      // several.
      FocusItemNum(Focused + event.Mouse.Wheel * (NumCols > 1 ? Size.Y : 3));
      ClearEvent(event);
      break;
    case evKeyDown:
      HandleKey(event);
      break;
    case evBroadcast:
      if (Options & ofSelectable) HandleBroadcast(event);
      break;
    default:
      break;
  }
}

void TListViewer::TrackMouse(TEvent& event) {
  // Noted before the loop because MouseEvent overwrites event with each later one.
  const bool dbl = event.Mouse.Double;
  const int colWidth = ColWidth();
  do {
    const TPoint p = MakeLocal(event.Mouse.Where);
    int newItem = Focused;
    if (MouseInView(event.Mouse.Where)) {
      // Same column order as in Draw: 10 rows, column width 11 and a press at X 13, Y 4 give 4 +
      // 10 * 1 = 14, plus TopItem.
      newItem = p.Y + Size.Y * (p.X / colWidth) + TopItem;
      if (newItem >= Range) newItem = Focused;  // a click below the items changes nothing
    } else {
      // Held outside: scroll one item towards the mouse.
      if (p.Y < 0)
        newItem = Focused - 1;
      else if (p.Y >= Size.Y)
        newItem = Focused + 1;
      else if (NumCols > 1 && p.X < 0)
        newItem = Focused - Size.Y;
      else if (NumCols > 1 && p.X >= Size.X)
        newItem = Focused + Size.Y;
    }
    FocusItemNum(newItem);
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  // event now holds the last mouse position, so a double click released outside the list selects
  // nothing.
  if (dbl && Focused < Range && MouseInView(event.Mouse.Where)) SelectItem(Focused);
}

// The target may lie outside the range, such as -1 for End in an empty list; FocusItemNum clamps
// it. With one column, left and right give no target, so those keys stay uncleared for other
// views.
std::optional<int> TListViewer::KeyTarget(std::uint16_t keyCode) const {
  switch (keyCode) {
    case kbUp:
      return Focused - 1;
    case kbDown:
      return Focused + 1;
    case kbRight:
      return NumCols == 1 ? std::nullopt : std::optional<int>(Focused + Size.Y);
    case kbLeft:
      return NumCols == 1 ? std::nullopt : std::optional<int>(Focused - Size.Y);
    case kbPgDn:
      return Focused + PageItems();
    case kbPgUp:
      return Focused - PageItems();
    case kbHome:
    case kbCtrlPgUp:
    case kbCtrlHome:
      return 0;
    case kbEnd:
    case kbCtrlPgDn:
    case kbCtrlEnd:
      return Range - 1;
    default:
      return std::nullopt;
  }
}

void TListViewer::HandleKey(TEvent& event) {
  // An empty list has no item to select, so there Space is not taken.
  if (event.KeyDown.CharCode == ' ' && Focused < Range &&
      (event.KeyDown.ShiftState & (kbAltShift | kbCtrlShift)) == 0) {
    SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  if (const std::optional<int> item = KeyTarget(event.KeyDown.KeyCode)) {
    FocusItemNum(*item);
    ClearEvent(event);
  }
}

void TListViewer::HandleBroadcast(TEvent& event) {
  if (event.Message.Command == cmScrollBarClicked &&
      (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
    // Using one of the list's bars gives the list the focus, so the keys then act on what is being
    // scrolled.
    Focus();
  } else if (event.Message.Command == cmScrollBarChanged) {
    if (VScrollBar && event.Message.InfoPtr == VScrollBar) {
      if (VScrollBar->Value != Focused) FocusItemNum(VScrollBar->Value);
    } else if (HScrollBar && event.Message.InfoPtr == HScrollBar) {
      // Draw reads the horizontal value itself, so a redraw is enough.
      DrawView();
    }
  }
}

}  // namespace tv
