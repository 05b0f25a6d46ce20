// The block commands of the program view: cut, copy and delete a range of
// lines, insert the clipboard, and go to a line by number or label.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "model/block.h"
#include "model/labels.h"
#include "tv/objects/data_record.h"
#include "tv/views/desktop.h"
#include "ui/app/app.h"
#include "ui/app/basic_edit.h"
#include "ui/app/basic_window.h"
#include "ui/app/dialog_host.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace ui {
namespace {

// CutDlgRec: EndZ (word), Merge (byte), AnfZ (word).
constexpr std::size_t CutDlgRecSize = 5;
// InsDlgRec: EndZ (word), Merge (byte), Modus (word), Diff (byte), AnfZ (word).
constexpr std::size_t InsDlgRecSize = 8;
// DataRec of the go-to dialog: the label list reference, then the line
// number in 32 bits of which the dialog uses the low 16.
constexpr std::size_t GotoRecSize = tv::RecPtrSize + 4;

model::BlockRec CutBlock(const std::array<std::uint8_t, CutDlgRecSize>& r) {
  model::BlockRec b;
  b.EndZ = tv::GetRecWord(&r[0]);
  b.Merge = r[2];
  b.AnfZ = tv::GetRecWord(&r[3]);
  return b;
}

const std::string EmptyRangeText = "Im Bereich stehen keine Zeilen.";

// The record a block dialog opens with: the marked range, else zeros.
std::array<std::uint8_t, CutDlgRecSize> CutRecOf(const std::optional<model::BlockRec>& mark) {
  std::array<std::uint8_t, CutDlgRecSize> r{};
  if (!mark) return r;
  tv::PutRecWord(&r[0], mark->EndZ);
  r[2] = static_cast<std::uint8_t>(mark->Merge);
  tv::PutRecWord(&r[3], mark->AnfZ);
  return r;
}

TClipWindow* OpenClipWindow() {
  if (!MyApp || !MyApp->DeskTop) return nullptr;
  return dynamic_cast<TClipWindow*>(
      MyApp->DeskTop->FirstThat([](tv::TView* v) { return dynamic_cast<TClipWindow*>(v) != nullptr; }));
}

// Replaces the clipboard. An open clipboard window shows the collection
// itself, so it is switched over before the old one goes.
void ReplaceClipBoard(std::unique_ptr<model::TLineCollection> next) {
  TClipWindow* w = OpenClipWindow();
  model::TBasicProgram* shown = w && w->Editor ? w->Editor->Prg.get() : nullptr;
  if (shown && shown->Count() > 0 && shown->Area(0) == ClipBoard) shown->AtDelete(0);
  delete ClipBoard;
  ClipBoard = next.release();
  if (shown) {
    shown->AtInsert(0, ClipBoard ? ClipBoard : new model::TLineCollection());
    // Only the one area: anything else there was never the clipboard's.
    while (shown->Count() > 1) shown->AtFree(1);
    // Its lines came from elsewhere: the window's history no longer fits.
    w->Editor->History.Clear();
    w->Editor->UpdateViewCommands();
    w->Editor->ScrollTo(0, 0);
    w->Editor->SetCursor(0, 0);
    w->Editor->RowsChanged(shown->GetAnzLine());
  }
  UpdateClipCommands();
}

}  // namespace

bool TBasicEdit::HandleBlockCommand(std::uint16_t command) {
  switch (command) {
    case cmCut:
      Cut();
      return true;
    case cmCopy:
      Kopieren();
      return true;
    case cmDelete:
      Delete();
      return true;
    case cmInsert:
      Insert();
      return true;
    case cmGoto:
      GoToLine();
      return true;
    case cmSharpBASICSend:
      if (MyApp && MyApp->PSharp) PutBasicPrg(MyApp->PSharp.get());
      return true;
    default:
      return false;
  }
}

void TBasicEdit::Cut() { TakeToClipBoard("Ausschneiden", model::TTake::Remove); }

void TBasicEdit::Kopieren() { TakeToClipBoard("Kopieren", model::TTake::Copy); }

void TBasicEdit::TakeToClipBoard(const char* title, model::TTake take) {
  std::array<std::uint8_t, CutDlgRecSize> rec = CutRecOf(MarkedBlock());
  if (DialogHost().ExecResDialogTitled("CopyDlg", title, rec.data()) != cmOK) return;
  // A merge area without lines gives no block: taking it would only throw
  // the old clipboard away.
  const model::BlockRec block = CutBlock(rec);
  if (block.Merge >= 0 && block.Merge < Prg->Count() && Prg->Area(block.Merge)->Count() == 0) {
    DialogHost().MessageBox(EmptyRangeText, bkInformation, bbOK);
    return;
  }
  // The old clipboard goes before the new block is taken, whatever follows.
  ReplaceClipBoard(nullptr);
  std::unique_ptr<model::TLineCollection> lc;
  bool changed = false;
  const int rows = model::GetPartPrg(*Prg, block, take, lc, *this, changed);
  RowsChanged(rows);
  if (lc && take == model::TTake::Remove) Modified = true;
  ReplaceClipBoard(std::move(lc));
}

void TBasicEdit::Delete() {
  std::array<std::uint8_t, CutDlgRecSize> rec = CutRecOf(MarkedBlock());
  if (DialogHost().ExecResDialogTitled("CopyDlg", "L\x94schen", rec.data()) != cmOK) return;
  std::unique_ptr<model::TLineCollection> removed;
  bool changed = false;
  const int rows = model::GetPartPrg(*Prg, CutBlock(rec), model::TTake::Remove, removed, *this, changed);
  if (removed) Modified = true;
  RowsChanged(rows);
}

void TBasicEdit::Insert() {
  std::array<std::uint8_t, InsDlgRecSize> rec{};
  rec[5] = 10;
  // With lines marked, the target offered is the line at the cursor.
  if (const auto at = HasMark() ? CursorLine() : std::nullopt) {
    rec[2] = static_cast<std::uint8_t>(at->Merge);
    tv::PutRecWord(&rec[6], at->AnfZ);
  }
  if (DialogHost().ExecResDialog("InsertDlg", rec.data()) != cmOK) return;
  model::BlockRec b;
  b.EndZ = tv::GetRecWord(&rec[0]);
  b.Merge = rec[2];
  const int modus = tv::GetRecWord(&rec[3]);
  const int diff = rec[5];
  b.AnfZ = tv::GetRecWord(&rec[6]);
  // Three buttons give 0..2; any other value names no mode.
  if (modus > 2) return;
  bool changed = false;
  RowsChanged(model::PutPartPrg(*Prg, b, static_cast<model::TNumbering>(modus + 1), diff, model::TReferences::Stay,
                                ClipBoard, *this, changed));
  Modified = true;
}

namespace {

// The merge area of a label on line nr in another area than current, or -1.
int AreaOfLabel(const model::TLabelCollection* labels, std::uint16_t nr, int current) {
  for (int i = 0; labels && i < labels->Count(); ++i) {
    const model::LabelRec& r = labels->LabelAt(i);
    if (r.LineNr == nr && r.Merge != current) return r.Merge;
  }
  return -1;
}

}  // namespace

void TBasicEdit::GoToLine() {
  const int row = CurrentRow();
  int rel = 0;
  int m = Prg->CalcMerge(row, rel);
  std::uint32_t w = 0;
  if (m >= 0) {
    // An empty program maps its first row to area 0 without a line there.
    if (rel < Prg->Area(m)->Count()) w = Prg->Area(m)->LineAt(rel)->GetNummer();
  } else if (m == model::CalcMergePastEnd) {
    // Below the last row: the last merge area, as for a new line there.
    m = Prg->Count() - 1;
  } else {
    m = -m;  // a separator row: the merge area after it
  }
  auto key = std::make_unique<std::uint8_t[]>(3);
  key[0] = model::skLab;
  std::unique_ptr<model::TLabelCollection> labels = Prg->GetLabelList(std::move(key));
  std::array<std::uint8_t, GotoRecSize> rec{};
  tv::PutRecPtr(rec.data(), labels.get());
  tv::PutRecLong(rec.data() + tv::RecPtrSize, w);
  if (DialogHost().ExecResDialog("GotoDlg", rec.data()) != cmOK) return;
  const std::uint16_t nr = tv::GetRecWord(rec.data() + tv::RecPtrSize);
  if (m < 0 || m >= Prg->Count()) return;
  int p = 0;
  if (!Prg->Area(m)->ExistLineNr(nr, p)) {
    // Not in this merge area: a label chosen from another one leads there;
    // a number found nowhere is told.
    const int searched = m;
    m = AreaOfLabel(labels.get(), nr, m);
    if (m < 0 || !Prg->Area(m)->ExistLineNr(nr, p)) {
      DialogHost().MessageBox(
          "\x03Zeile " + std::to_string(nr) + " gibt es im MERGE-Bereich " + std::to_string(searched) + " nicht.",
          bkInformation, bbOK);
      return;
    }
  }
  int target = p;
  for (int k = 0; k < m; ++k) target += Prg->Area(k)->Count() + 1;
  // The scroll stops at the limit; the cursor still lands on the line.
  const int maxDy = std::max(Limit.Y - Size.Y, 0);
  const int dy = std::min(target, maxDy);
  ScrollAndPlace(Delta.X, dy, Cursor.X, target - dy);
}

}  // namespace ui
