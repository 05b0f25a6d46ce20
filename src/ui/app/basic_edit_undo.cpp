// The program view's editing history: each command that can change the
// program is measured against the program before it and kept as one step;
// undo and redo swap the steps back, the modified mark and the cursor
// follow them.
#include <algorithm>

#include "ui/app/basic_edit.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

bool ChangesProgram(std::uint16_t command) {
  switch (command) {
    case cmNewLine:
    case cmEditLine:
    case cmDelLine:
    case cmChgBasisAdr:
    case cmRenum:
    case cmCut:
    case cmDelete:
    case cmInsert:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TBasicEdit::HandleRecordedCommand(std::uint16_t command) {
  switch (command) {
    case cmUndo:
      Undo();
      return true;
    case cmRedo:
      Redo();
      return true;
    case cmFind:
      Find();
      return true;
    case cmFindNext:
      FindNext();
      return true;
    case cmReplace:
      RecordChange([this] { Replace(); });
      return true;
    case cmCheckRefs:
      CheckReferences();
      return true;
    default:
      break;
  }
  if (!ChangesProgram(command)) {
    const bool handled = HandleCommand(command);
    // Saving keeps the history; the saved state is the one undo can lead
    // back to.
    if ((command == cmSave || command == cmSaveAs) && !Modified) History.MarkSaved();
    return handled;
  }
  bool handled = false;
  RecordChange([&] { handled = HandleCommand(command); });
  return handled;
}

void TBasicEdit::RecordChange(const std::function<void()>& change) {
  model::TProgramShot before = model::TUndoHistory::Before(*Prg);
  change();
  // Lines typed into the clipboard window while it shows no clipboard (a
  // cut or copy elsewhere failed) become the clipboard, so they are not lost
  // with a collection nobody else sees.
  if (IsClipboard() && !ClipBoard && Prg->Count() > 0 && Prg->Area(0)->Count() > 0) ClipBoard = Prg->Area(0);
  // The marked rows may hold other lines now.
  if (History.Record(std::move(before), *Prg)) ClearMark();
  UpdateViewCommands();
}

void TBasicEdit::Undo() {
  if (History.CanUndo()) AfterHistoryMove(History.Undo(*Prg));
}

void TBasicEdit::Redo() {
  if (History.CanRedo()) AfterHistoryMove(History.Redo(*Prg));
}

void TBasicEdit::AfterHistoryMove(std::optional<int> row) {
  ClearMark();
  Modified = !History.AtSaved();
  SetLimit(RowWidth, Prg->GetAnzLine());
  if (row) GoToRow(*row);
  DrawView();
  UpdateViewCommands();
}

void TBasicEdit::UpdateViewCommands() const {
  // A view that is not the one in use leaves the commands to that one.
  if (!GetState(tv::sfFocused)) return;
  tv::TCommandSet on, off;
  (History.CanUndo() ? on : off) += cmUndo;
  (History.CanRedo() ? on : off) += cmRedo;
  (LastFind ? on : off) += cmFindNext;
  EnableCommands(on);
  DisableCommands(off);
}

void TBasicEdit::SetState(std::uint16_t aState, bool enable) {
  TScroller::SetState(aState, enable);
  if ((aState & tv::sfFocused) && enable) UpdateViewCommands();
}

void TBasicEdit::GoToRow(int row) {
  row = std::clamp(row, 0, std::max(Limit.Y - 1, 0));
  int dy = Delta.Y;
  if (row < dy) dy = row;
  if (row > dy + BottomRow()) dy = row - BottomRow();
  ScrollTo(Delta.X, dy);  // stops at the limit
  SetCursor(Cursor.X, row - Delta.Y);
}

bool TBasicEdit::GoToLineNumber(int m, std::uint16_t nr) {
  int pos = 0;
  if (m < 0 || m >= Prg->Count() || !Prg->Area(m)->ExistLineNr(nr, pos)) return false;
  int first = 0, last = 0;
  AreaRows(m, first, last);
  GoToRow(first + pos);
  DrawView();
  return true;
}

void TBasicEdit::AreaRows(int m, int& first, int& last) const {
  first = 0;
  for (int k = 0; k < m; ++k) first += Prg->Area(k)->Count() + 1;
  last = first + Prg->Area(m)->Count() - 1;
}

}  // namespace ui
