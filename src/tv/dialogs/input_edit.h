// The editing state of a one-line text field without a screen: text,
// cursor, scrolling, selection, insert or overwrite, and the validator
// check that undoes a refused keystroke.
#pragma once

#include <cstdint>
#include <string>

#include "tv/dialogs/validator.h"

namespace tv {

class TInputEdit {
 public:
  explicit TInputEdit(int aMaxLen = 255) : MaxLen(aMaxLen < 0 ? 0 : aMaxLen) {}

  std::string Data;  // code page 437 bytes, at most MaxLen
  int MaxLen;
  int CurPos = 0;
  int FirstPos = 0;  // first shown character
  int SelStart = 0, SelEnd = 0;
  bool Overwrite = false;
  PValidator Validator = nullptr;  // not owned

  // Replaces the text, cursor at the end, everything selected.
  void SetText(const std::string& s);
  bool HasSelection() const { return SelStart < SelEnd; }

  // Each edit returns false when it was refused (too long, or the
  // validator said no) and then leaves the state as it was.
  bool TypeChar(std::uint8_t c);
  bool Backspace();
  bool DeleteChar();
  bool DeleteSelection();

  // Cursor moves; extend grows the selection from its anchor (Shift).
  void MoveTo(int pos, bool extend);
  void Left(bool extend) { MoveTo(CurPos - 1, extend); }
  void Right(bool extend) { MoveTo(CurPos + 1, extend); }
  void Home(bool extend) { MoveTo(0, extend); }
  void End(bool extend) { MoveTo(static_cast<int>(Data.size()), extend); }
  void WordLeft(bool extend);
  void WordRight(bool extend);
  void SelectAll();
  void ToggleOverwrite() { Overwrite = !Overwrite; }

  // Scrolls so that the cursor is inside a field of width cells (one cell
  // on each side is left for the scroll arrows by the caller).
  void AdjustFirst(int width);

 private:
  struct TState {
    std::string Data;
    int CurPos, FirstPos, SelStart, SelEnd, Anchor;
  };
  TState Save() const { return {Data, CurPos, FirstPos, SelStart, SelEnd, anchor_}; }
  void Restore(const TState& s);
  // Asks the validator about the edited text; restores s when refused.
  bool Check(const TState& s);

  int anchor_ = 0;
};

}  // namespace tv
