// Marking a range of lines in the program view, with Shift and the up and
// down keys (basic_edit_keys.cpp) or by dragging the mouse over the rows;
// the block dialogs open with the marked range.
#include <algorithm>

#include "ui/app/basic_edit.h"

namespace ui {

void TBasicEdit::ClearMark() {
  if (!HasMark()) return;
  MarkA = 0;
  MarkE = -1;
  DrawView();
}

std::optional<model::BlockRec> TBasicEdit::MarkedBlock() const {
  if (!HasMark()) return std::nullopt;
  int relA = 0, relE = 0;
  const int m = Prg->CalcMerge(std::min(MarkA, MarkE), relA);
  const int mEnd = Prg->CalcMerge(std::max(MarkA, MarkE), relE);
  // Marks stay in one merge area; anything else is no mark.
  if (m < 0 || m != mEnd || relE >= Prg->Area(m)->Count()) return std::nullopt;
  const model::TLineCollection& area = *Prg->Area(m);
  return model::BlockRec{area.LineAt(relA)->GetNummer(), area.LineAt(relE)->GetNummer(), m};
}

std::optional<model::BlockRec> TBasicEdit::CursorLine() const {
  int rel = 0;
  const int m = Prg->CalcMerge(CurrentRow(), rel);
  if (m < 0 || rel >= Prg->Area(m)->Count()) return std::nullopt;
  const std::uint16_t nr = Prg->Area(m)->LineAt(rel)->GetNummer();
  return model::BlockRec{nr, nr, m};
}

void TBasicEdit::DragMark(tv::TEvent& event, int row) {
  int rel = 0;
  const int m = Prg->CalcMerge(row, rel);
  if (m < 0 || rel >= Prg->Area(m)->Count()) return;
  int first = 0, last = 0;
  AreaRows(m, first, last);
  while (MouseEvent(event, tv::evMouseMove | tv::evMouseAuto)) {
    // Held above or below the view, the mark grows by a row at a time.
    const int y = std::clamp(MakeLocal(event.Mouse.Where).Y, -1, Size.Y);
    const int target = std::clamp(Delta.Y + y, first, last);
    if (target == row && !HasMark()) continue;
    MarkA = row;
    MarkE = target;
    GoToRow(target);
    DrawView();
  }
}

}  // namespace ui
