// Editing a one-line field.
#include "tv/dialogs/input_edit.h"

#include <algorithm>

namespace tv {

// Edits one line of text held with its cursor, first visible column and selection. Typing and
// deleting save the state, change Data and CurPos, and end in Check, which asks the validator and
// then drops the selection or puts the saved state back. Cursor moves go through MoveTo, which
// keeps the cursor inside the text and derives the selection from anchor_ and CurPos.
void TInputEdit::SetText(const std::string& s) {
  Data = s.substr(0, static_cast<std::size_t>(MaxLen));
  CurPos = static_cast<int>(Data.size());
  FirstPos = 0;
  SelStart = 0;
  SelEnd = CurPos;
  anchor_ = 0;
}

void TInputEdit::Restore(const TState& s) {
  Data = s.Data;
  CurPos = s.CurPos;
  FirstPos = s.FirstPos;
  SelStart = s.SelStart;
  SelEnd = s.SelEnd;
  anchor_ = s.Anchor;
}

bool TInputEdit::Check(const TState& s) {
  if (Validator) {
    std::string text = Data;
    if (!Validator->IsValidInput(text, false)) {
      Restore(s);
      return false;
    }
    // A validator may complete the text (fill literals); keep it in bounds.
    if (text != Data) {
      // If the validator added text, the cursor goes behind it. Otherwise it stays, but not past
      // the new end.
      const bool grew = text.size() > Data.size();
      Data = text.substr(0, static_cast<std::size_t>(MaxLen));
      const int n = static_cast<int>(Data.size());
      CurPos = grew ? n : std::min(CurPos, n);
    }
  }
  SelStart = SelEnd = anchor_ = CurPos;
  return true;
}

bool TInputEdit::DeleteSelection() {
  if (!HasSelection()) return false;
  const TState s = Save();
  Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
  CurPos = SelStart;
  return Check(s);
}

bool TInputEdit::TypeChar(std::uint8_t c) {
  // Saved before the selection is erased, so a refused character brings the selected text back as
  // well.
  const TState s = Save();
  if (HasSelection()) {
    Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
    CurPos = SelStart;
  }
  const auto pos = static_cast<std::size_t>(CurPos);
  // Overwriting keeps the length, so MaxLen is tested only for an insertion, which is also what
  // happens at the end of the text.
  if (Overwrite && pos < Data.size()) {
    Data[pos] = static_cast<char>(c);
  } else {
    if (static_cast<int>(Data.size()) >= MaxLen) {
      Restore(s);
      return false;
    }
    Data.insert(pos, 1, static_cast<char>(c));
  }
  ++CurPos;
  return Check(s);
}

bool TInputEdit::Backspace() {
  if (HasSelection()) return DeleteSelection();
  if (CurPos == 0) return false;
  const TState s = Save();
  Data.erase(static_cast<std::size_t>(CurPos - 1), 1);
  --CurPos;
  // The view moves back with the cursor, which so keeps its column on the screen.
  if (FirstPos > 0) --FirstPos;
  return Check(s);
}

bool TInputEdit::DeleteChar() {
  if (HasSelection()) return DeleteSelection();
  if (CurPos >= static_cast<int>(Data.size())) return false;
  const TState s = Save();
  Data.erase(static_cast<std::size_t>(CurPos), 1);
  return Check(s);
}

void TInputEdit::MoveTo(int pos, bool extend) {
  pos = std::clamp(pos, 0, static_cast<int>(Data.size()));
  if (!extend) {
    // A plain move drops the selection. An extending one keeps its anchor: from 5, extending to 8
    // selects [5, 8), and then to 3 selects [3, 5).
    anchor_ = pos;
  } else if (!HasSelection()) {
    anchor_ = CurPos;
  }
  CurPos = pos;
  SelStart = std::min(anchor_, CurPos);
  SelEnd = std::max(anchor_, CurPos);
}

void TInputEdit::WordLeft(bool extend) {
  // Blanks are skipped first, then the word: in "ab cd " the cursor goes from 6 to 3.
  int p = CurPos;
  while (p > 0 && Data[static_cast<std::size_t>(p - 1)] == ' ') --p;
  while (p > 0 && Data[static_cast<std::size_t>(p - 1)] != ' ') --p;
  MoveTo(p, extend);
}

void TInputEdit::WordRight(bool extend) {
  const int n = static_cast<int>(Data.size());
  int p = CurPos;
  while (p < n && Data[static_cast<std::size_t>(p)] != ' ') ++p;
  while (p < n && Data[static_cast<std::size_t>(p)] == ' ') ++p;
  MoveTo(p, extend);
}

void TInputEdit::SelectAll() {
  anchor_ = 0;
  CurPos = static_cast<int>(Data.size());
  SelStart = 0;
  SelEnd = CurPos;
}

void TInputEdit::AdjustFirst(int width) {
  if (width < 1) width = 1;
  if (CurPos < FirstPos) FirstPos = CurPos;
  if (CurPos - FirstPos >= width) FirstPos = CurPos - width + 1;
  // The + 1 leaves a column for a cursor behind the last character: 20 characters in a width of 10
  // allow a first column of up to 11.
  const int maxFirst = std::max(0, static_cast<int>(Data.size()) - width + 1);
  FirstPos = std::clamp(FirstPos, 0, maxFirst);
}

}  // namespace tv
