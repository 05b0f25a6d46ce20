// Input lines.
#include "tv/dialogs/input_line.h"

#include <algorithm>
#include <cstring>

#include "tv/dialogs/dialog_commands.h"
#include "tv/views/commands.h"

namespace tv {
namespace {

// The cap is 255 because GetData stores the text length in a single byte. A negative length
// becomes 0.
int ClampLen(int n) { return std::clamp(n, 0, 255); }

}  // namespace

// MaxLen is declared before Edit in the class, so Edit is built from the clamped length. The field
// owns aValidator from here on, while Edit keeps only a plain pointer to it.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen, TValidator* aValidator)
    : TView(bounds), MaxLen(ClampLen(aMaxLen)), Edit(MaxLen), validator_(aValidator) {
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
  Edit.Validator = validator_.get();
}

// Reads the parts in the order Store writes them. The zero lengths only hold the place until the
// real one is known. A length above 255 marks the stream as failed, but loading goes on with the
// clamped value.
TInputLine::TInputLine(TStream& s) : TView(s), MaxLen(0), Edit(0) {
  const std::uint16_t maxLen = s.ReadWord();
  if (maxLen > 255) s.Error(stReadError, 0);
  MaxLen = ClampLen(maxLen);
  // This assignment replaces the whole editing state, its Validator pointer included, so that
  // pointer can be set only afterwards, once the validator itself has been read.
  Edit = TInputEdit(MaxLen);
  Edit.SetText(s.ReadStr());
  Edit.SelectAll();
  TObject* v = s.Get();
  // The stream may yield an object of another type. It is deleted here because nothing else holds
  // it, and the field ends up with no validator. Past this test v is null or a TValidator, which
  // the static_cast below relies on.
  if (v && !dynamic_cast<TValidator*>(v)) {
    delete v;
    v = nullptr;
    s.Error(stReadError, 0);
  }
  validator_.reset(static_cast<TValidator*>(v));
  Edit.Validator = validator_.get();
}

void TInputLine::Store(TStream& s) const {
  TView::Store(s);
  s.WriteWord(static_cast<std::uint16_t>(MaxLen));
  s.WriteStr(Edit.Data);
  s.Put(validator_.get());
}

// The reset deletes the previous validator, so Edit must get the new pointer in the same step or
// it would go on using a deleted object.
void TInputLine::SetValidator(TValidator* v) {
  validator_.reset(v);
  Edit.Validator = v;
}

TPalette TInputLine::GetPalette() const { return CInputLine(); }

// The first and last columns are kept for the scroll arrows, and the text gets the inner cells
// between them. With Size.X 12, inner is 10; 15 characters scrolled to FirstPos 3 leave 12 to
// show, so both arrows appear.
void TInputLine::Draw() {
  const std::uint8_t color = GetColor(static_cast<std::uint8_t>(GetState(sfFocused) ? 2 : 1));
  const int inner = std::max(0, Size.X - 2);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  // substr throws when its start lies beyond the end of the text, so the start is capped at the
  // text size.
  const auto first = static_cast<std::size_t>(std::min<int>(Edit.FirstPos, static_cast<int>(Edit.Data.size())));
  b.MoveStr(1, std::string_view(Edit.Data).substr(first, static_cast<std::size_t>(inner)), color);
  const std::uint8_t arrows = GetColor(static_cast<std::uint8_t>(4));
  if (static_cast<int>(Edit.Data.size()) - Edit.FirstPos > inner) b.MoveChar(Size.X - 1, 0x10, arrows, 1);
  if (Edit.FirstPos > 0) b.MoveChar(0, 0x11, arrows, 1);
  if (GetState(sfFocused) && Edit.HasSelection()) {
    // Selection positions become cells counted from the first shown character, cut to the visible
    // part. SelStart 2, SelEnd 8 and FirstPos 4 give l = 0 and r = 4, so columns 1 to 4 are
    // coloured.
    const int l = std::max(Edit.SelStart - Edit.FirstPos, 0);
    const int r = std::min(Edit.SelEnd - Edit.FirstPos, inner);
    const std::uint8_t sel = GetColor(static_cast<std::uint8_t>(3));
    for (int i = l; i < r; ++i) b.PutAttribute(1 + i, sel);
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
  SetCursor(Edit.CurPos - Edit.FirstPos + 1, 0);
}

void TInputLine::SetText(const std::string& s) {
  Edit.SetText(s);
  Changed();
}

void TInputLine::SelectAll(bool enable) {
  if (enable) {
    Edit.SelectAll();
  } else {
    // A move to the present position without extending drops the selection and leaves the cursor
    // in place.
    Edit.MoveTo(Edit.CurPos, false);
  }
  Changed();
}

// Has to follow each change made through Edit, which knows nothing of the screen. Scrolling comes
// first because Draw takes FirstPos as it finds it.
void TInputLine::Changed() {
  Edit.AdjustFirst(std::max(1, Size.X - 2));
  DrawView();
}

// The reverse of the cursor placement in Draw: column 5 with FirstPos 3 is text position 7. A
// point past the text gives the position after its last character.
int TInputLine::MousePos(const TEvent& event) const {
  const TPoint p = MakeLocal(event.Mouse.Where);
  return std::clamp(p.X - 1 + Edit.FirstPos, 0, static_cast<int>(Edit.Data.size()));
}

// The arrow columns count as outside: -1 asks to scroll left, 1 to scroll right, and 0 means the
// mouse is over the text cells.
int TInputLine::MouseDelta(const TEvent& event) const {
  const TPoint p = MakeLocal(event.Mouse.Where);
  if (p.X <= 0) return -1;
  if (p.X >= Size.X - 1) return 1;
  return 0;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Tested after the base handler, so a selection change made there already counts.
  if (!GetState(sfSelected)) return;
  if (event.What == evMouseDown) {
    if (event.Mouse.Double) {
      SelectAll(true);
      ClearEvent(event);
      return;
    }
    // Click places the cursor; dragging selects, scrolling at the ends.
    Edit.MoveTo(MousePos(event), false);
    Changed();
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
      const int d = MouseDelta(event);
      int pos = MousePos(event);
      // At an edge the target lies just outside the shown part, so that Changed scrolls towards
      // it. With Size.X 12 and FirstPos 3, dragging right asks for position 13, or the end of a
      // shorter text.
      if (d < 0) pos = std::max(0, Edit.FirstPos - 1);
      if (d > 0) pos = std::min(static_cast<int>(Edit.Data.size()), Edit.FirstPos + Size.X - 2);
      Edit.MoveTo(pos, true);
      Changed();
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown) return;
  const bool shift = (event.KeyDown.ShiftState & kbShift) != 0;
  switch (event.KeyDown.KeyCode) {
    case kbLeft:
      Edit.Left(shift);
      break;
    case kbRight:
      Edit.Right(shift);
      break;
    case kbHome:
      Edit.Home(shift);
      break;
    case kbEnd:
      Edit.End(shift);
      break;
    case kbCtrlLeft:
      Edit.WordLeft(shift);
      break;
    case kbCtrlRight:
      Edit.WordRight(shift);
      break;
    case kbBack:
      Edit.Backspace();
      break;
    case kbDel:
      Edit.DeleteChar();
      break;
    case kbShiftDel:
      Edit.DeleteSelection();
      break;
    case kbIns:
      Edit.ToggleOverwrite();
      SetState(sfCursorIns, Edit.Overwrite);
      break;
    case kbCtrlY:
      // Selecting everything first turns clearing the line into one edit. If the validator refuses
      // the empty text, the text stays and is left selected.
      Edit.SelectAll();
      Edit.DeleteSelection();
      break;
    default: {
      const std::uint8_t c = event.KeyDown.CharCode;
      if (c < ' ' || c == 0x7F || (event.KeyDown.ShiftState & (kbAltShift | kbCtrlShift)) != 0)
        return;  // not ours: Tab, Enter, Esc and shortcuts go on
      // The result is ignored on purpose: a refused character still counts as handled and is
      // cleared below, so no other view acts on it.
      Edit.TypeChar(c);
      break;
    }
  }
  Changed();
  ClearEvent(event);
}

// Gaining the selection marks the whole text, so that typing replaces it; losing it drops the
// mark. A change of sfActive has this effect only in the selected field.
void TInputLine::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfSelected || (aState == sfActive && GetState(sfSelected)))
    SelectAll(enable);
  else if (aState & sfFocused)
    DrawView();
}

// cmValid asks only whether the validator itself is in order, not the text. cmCancel passes
// whatever was typed. Other commands check the text, and a failure selects this field so that the
// user lands on it.
bool TInputLine::Valid(std::uint16_t command) {
  if (!validator_) return TView::Valid(command);
  if (command == cmValid) return validator_->Status == vsOk;
  if (command != cmCancel && !validator_->Valid(Edit.Data)) {
    Select();
    return false;
  }
  return true;
}

// A Transfer result of 0 means the validator does not convert, and the plain form applies: MaxLen
// 20 takes 21 bytes. GetData and SetData make the same choice, and the three must agree on the
// record's layout.
std::size_t TInputLine::DataSize() {
  if (validator_) {
    std::string text = Edit.Data;
    if (const std::uint16_t n = validator_->Transfer(text, nullptr, vtDataSize)) return n;
  }
  return static_cast<std::size_t>(MaxLen) + 1;
}

void TInputLine::GetData(void* rec) {
  if (validator_) {
    std::string text = Edit.Data;
    if (validator_->Transfer(text, rec, vtGetData)) return;
  }
  auto* b = static_cast<std::uint8_t*>(rec);
  // Clearing the whole slot first keeps old bytes out of the unused tail. With MaxLen 5, "abc" is
  // stored as 3, a, b, c, 0, 0.
  std::memset(b, 0, static_cast<std::size_t>(MaxLen) + 1);
  b[0] = static_cast<std::uint8_t>(Edit.Data.size());
  std::memcpy(b + 1, Edit.Data.data(), Edit.Data.size());
}

void TInputLine::SetData(const void* rec) {
  std::string text;
  bool converted = false;
  if (validator_) converted = validator_->Transfer(text, const_cast<void*>(rec), vtSetData) != 0;
  if (!converted) {
    const auto* b = static_cast<const std::uint8_t*>(rec);
    // The length byte comes from the caller's record and may exceed the slot; capping it at MaxLen
    // keeps the read inside the field's own bytes.
    const std::size_t n = std::min<std::size_t>(b[0], static_cast<std::size_t>(MaxLen));
    text.assign(reinterpret_cast<const char*>(b + 1), n);
  }
  Edit.SetText(text);
  // Edit.SetText does not redraw; this call does, through Changed.
  SelectAll(true);
}

}  // namespace tv
