/*
 * Shows a BASIC program as scrolling rows and carries out the commands that edit, save, export and
 * print it. Keys and the mouse go to handlers of their own, commands go through
 * HandleRecordedCommand. Rows count through the merge areas and the separators between them, and
 * CalcMerge turns a row into an area and a line in it. The methods that insert, change or delete
 * lines return the new row count, which RowsChanged turns into scroll limits and a redraw.
 * Modified decides whether closing asks, and FileStamp lets SavePrg notice that the file changed
 * on disk since it was last read or written.
 */
#include "ui/app/basic_edit.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "model/block.h"
#include "model/edit_limit.h"
#include "model/constants.h"
#include "model/program_file.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "tv/objects/data_record.h"
#include "tv/views/group.h"
#include "ui/app/app.h"
#include "ui/app/dialog_host.h"
#include "ui/app/edit_palette.h"
#include "ui/app/german_reasons.h"
#include "ui/app/globals.h"
#include "ui/app/line_input.h"
#include "ui/app/names.h"
#include "ui/app/print_queue.h"
#include "ui/app/separator_row.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

// NONAME anywhere in the name counts, in capitals. Such a program has no file name chosen by the
// user, so cmSave and the question at closing go to SavePrgAs.
bool IsNoName(const std::string& name) { return name.find("NONAME") != std::string::npos; }

// What the user chose for exports and printouts.
model::TTextEncoding TextFilesEncoding() { return MyApp ? MyApp->Settings.Text : model::TTextEncoding::Cp437; }

// The export proposal: the name without its four-character extension.
std::string AsciiProposal(const std::string& name) {
  // Four characters are cut without looking at them: "TEST.BAS" gives "TEST.ASC". A shorter name
  // is kept whole, so "AB" gives "AB.ASC".
  const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  return stem + ".ASC";
}

// Each view's own number, for the list windows that lead back to it.
int nextSerial = 1;

}  // namespace

TBasicEdit::TBasicEdit(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                       const std::string& aName, const std::string& aPath)
    : TScroller(bounds, aHScrollBar, aVScrollBar), serial_(nextSerial++) {
  State |= tv::sfCursorVis | tv::sfCursorIns;
  EventMask |= tv::evMouseDown | tv::evMouseUp;
  GrowMode = tv::gfGrowHiX | tv::gfGrowHiY;
  // -1 means that nothing is marked; Draw tests MarkE for it.
  MarkE = -1;
  // A first limit without rows. RowsWidth cannot be asked yet because Prg is null until OpenPrg
  // has run.
  SetLimit(RowWidth, 0);
  Name = aName;
  // The clipboard and a view without a name get no FilePath, and OpenPrg reads no file for them.
  if (!Name.empty() && !IsClipboard()) FilePath = aPath.empty() ? sys::FExpand(Name) : aPath;
  OpenPrg();
}

TBasicEdit::~TBasicEdit() = default;

// The name alone makes a view the clipboard, which is why SavePrgAs leaves Name untouched for it.
bool TBasicEdit::IsClipboard() const { return Name == ClipName; }

bool TBasicEdit::RowEditable(int row) const {
  int rel;
  const int m = Prg->CalcMerge(row, rel);
  // Separator rows and rows past the end hold no line; they count as editable so that Draw gives
  // them no special colour.
  if (m < 0 || rel < 0 || rel >= Prg->Area(m)->Count()) return true;
  return model::IsEditable(Prg->Area(m)->LineAt(rel)->Data());
}

bool TBasicEdit::OpenPrg() {
  Prg.reset();
  if (!Name.empty() && !IsClipboard()) {
    model::TProgramRead r = model::ReadProgramFile(FilePath);
    Prg = std::move(r.Prg);
    // A file that holds no program is not ours to compare with later.
    FileStamp = Prg ? r.Stamp : sys::StampOf(FilePath);
  }
  // A missing file, or one that holds no program, ends up here as an empty program, so Prg is not
  // null after OpenPrg and the other methods use it without a test.
  if (!Prg) Prg = std::make_unique<model::TBasicProgram>();
  if (IsClipboard()) {
    // The clipboard window shows the application's collection itself.
    if (!ClipBoard) ClipBoard = new model::TLineCollection();
    // The area the new program brought along makes way for the shared collection, so lines
    // inserted or deleted in this view change the clipboard that other windows use.
    Prg->AtFree(0);
    Prg->Insert(ClipBoard);
  }
  SetLimit(RowsWidth(), Prg->GetAnzLine());
  return true;
}

// Prg must already hold the change: rows comes from the caller, but the width is measured from the
// lines as they are now.
void TBasicEdit::RowsChanged(int rows) {
  SetLimit(RowsWidth(), rows);
  DrawView();
}

int TBasicEdit::RowsWidth() const {
  // The separator text counts once there are two areas, because just then is one shown. The result
  // does not fall below RowWidth, and each call walks through the whole program.
  std::size_t widest = Prg->Count() > 1 ? model::MergeLine.size() : 0;
  for (int m = 0; m < Prg->Count(); ++m) {
    const model::TLineCollection* area = Prg->Area(m);
    for (int i = 0; i < area->Count(); ++i) widest = std::max(widest, model::TextLength(area->LineAt(i)->Data()));
  }
  return std::max(RowWidth, static_cast<int>(widest));
}

// ---- drawing -----------------------------------------------------------------

void TBasicEdit::Draw() {
  const std::uint8_t normal = GetColor(static_cast<std::uint8_t>(1));
  const std::uint8_t marked = GetColor(static_cast<std::uint8_t>(2));
  const std::uint8_t notEditable = GetColor(static_cast<std::uint8_t>(NotEditableColour));
  const TKindColours kinds = KindColours();
  // A mark can be drawn upwards: MarkA 7 and MarkE 3 give the rows 3 to 7.
  const int lo = std::min(MarkA, MarkE);
  const int hi = std::max(MarkA, MarkE);
  // GetNext hands out the rows in order from here, so the loop has to call it exactly once per
  // screen row or text and row number drift apart.
  Prg->InitGet(Delta.Y);
  tv::TDrawBuffer b;
  for (int i = 0; i < Size.Y; ++i) {
    std::string s = Prg->GetNext();
    const int row = Delta.Y + i;
    // A separator row names the merge area after it.
    if (s == model::MergeLine) s = SeparatorRowText(MergeForNewLine(row).value_or(0));
    // The test of MarkE is needed: with MarkA 4 and no mark, lo is -1 and hi is 4, and the rows 0
    // to 4 would look marked.
    const bool inMark = MarkE >= 0 && lo <= row && row <= hi;
    // The whole width is filled first, so a mark reaches the right edge and a row scrolled out to
    // the left is left blank.
    b.MoveChar(0, ' ', inMark ? marked : normal, Size.X);
    if (Delta.X < static_cast<int>(s.size())) {
      // A line the pocket computer cannot edit shows its number in a
      // colour of its own.
      TKindColours rowKinds = kinds;
      if (!inMark && !RowEditable(row)) rowKinds[static_cast<std::size_t>(model::TTextKind::LineNumber)] = notEditable;
      PutRowText(b, row, s, inMark ? marked : 0, rowKinds);
    }
    WriteLine(0, i, Size.X, 1, b);
  }
}

// ---- events ------------------------------------------------------------------

void TBasicEdit::ScrollAndPlace(int dx, int dy, int cx, int cy) {
  // Turbo Vision's scroller moves the cursor along with the text, so the cursor is set after
  // scrolling; the other way round it would end up shifted.
  ScrollTo(dx, dy);
  SetCursor(cx, cy);
}

void TBasicEdit::HandleEvent(tv::TEvent& event) {
  TScroller::HandleEvent(event);
  switch (event.What) {
    case tv::evKeyDown:
      HandleKey(event);
      break;
    case tv::evMouseDown:
      HandleMouse(event);
      break;
    case tv::evCommand:
      // A command nobody here takes stays in the event, so the window and the application can
      // still handle it.
      if (HandleRecordedCommand(event.Message.Command)) ClearEvent(event);
      break;
    default:
      break;
  }
}

void TBasicEdit::HandleMouse(tv::TEvent& event) {
  if (!(event.Mouse.Buttons & tv::mbLeftButton)) return;
  const tv::TPoint p = MakeLocal(event.Mouse.Where);
  int y = p.Y;
  // A click below the last row goes to the last row: with Limit.Y 5, Delta.Y 2 and a click at 9, y
  // becomes 2, which is row 4. In an empty program y becomes 0.
  if (Delta.Y + y > Limit.Y - 1) y = std::max(Limit.Y - 1 - Delta.Y, 0);
  // std::clamp needs an upper bound not below the lower one, hence the max for a view of width 0.
  SetCursor(std::clamp(p.X, 0, std::max(Size.X - 1, 0)), y);
  // Read before ClearEvent, which marks the event as handled and may overwrite its data.
  const bool twice = event.Mouse.Double;
  ClearMark();
  ClearEvent(event);
  DrawView();
  // The double click sends cmEditLine as a command instead of calling EditLine, so it takes the
  // same way through HandleRecordedCommand as the menu and the keys. A single click goes on as the
  // start of a drag from the row just set.
  if (twice)
    tv::Message(this, tv::evCommand, cmEditLine, nullptr);
  else
    DragMark(event, CurrentRow());
}

bool TBasicEdit::HandleCommand(std::uint16_t command) {
  // Commands that work on the cursor's row bring that row into view first, so the user sees what
  // is about to change.
  if (ActsOnCurrentRow(command)) ShowCursorRow();
  switch (command) {
    case cmNewLine: {
      // Below the last row there is no merge area to take the line.
      if (const std::optional<int> mer = MergeForNewLine(CurrentRow())) RowsChanged(NewLine(*mer));
      return true;
    }
    case cmEditLine:
      RowsChanged(EditLine(CurrentRow()));
      return true;
    case cmDelLine:
      RowsChanged(DelLine(CurrentRow()));
      return true;
    case cmSave:
      // A save that failed or was cancelled counts as not saved, so Modified is true afterwards.
      // The clipboard has no file of its own and is asked for a name each time.
      Modified = !(IsNoName(Name) || IsClipboard() ? SavePrgAs() : SavePrg());
      return true;
    case cmSaveAs:
      Modified = !SavePrgAs();
      return true;
    case cmPrint:
      PrintBasicPrg();
      return true;
    case cmPrgInfo:
      ShowPrgInfo();
      return true;
    case cmASCIISave:
      SaveAsASCII();
      return true;
    case cmChgBasisAdr:
      ChgBasisAdr();
      return true;
    case cmRenum:
      Renum();
      return true;
    case cmLabel:
      return true;
    case cmTapeSave:
      SaveAsTape();
      return true;
    case cmTapePlay:
      PlayToSharp();
      return true;
    default:
      return HandleBlockCommand(command);
  }
}

// ---- closing -----------------------------------------------------------------

bool TBasicEdit::Valid(std::uint16_t command) {
  bool answer = true;
  if ((command == cmClose || command == cmQuit) && Modified && !IsClipboard()) {
    const std::uint16_t r =
        DialogHost().MessageBox(Name + " has been modified!\rSave?", bkWarning, bbYes | bbNo | bbCancel);
    // With Yes the window closes if the save succeeded; a cancelled file dialog or a failed write
    // keeps it open. No closes it and drops the changes, and Cancel keeps it open.
    if (r == cmYes)
      answer = IsNoName(Name) ? SavePrgAs() : SavePrg();
    else
      answer = r == cmNo;
  }
  return answer && TScroller::Valid(command);
}

// Renum hands this view to the model as the receiver of its errors, so a refused renumbering is
// told here.
void TBasicEdit::Error(int erNr, int info) {
  DialogHost().MessageBoxRect(tv::TRect(17, 6, 62, 17), model::BlockErrorBoxText(erNr, info), bkError, bbOK);
}

// ---- files -------------------------------------------------------------------

bool AskOverwrite(const std::string& bare) {
  // The literal is split after \x9A because the b and e of the next word are hex digits and would
  // be read as part of the escape. Any answer but Yes counts as No.
  return DialogHost().MessageBox(bare +
                                     " existiert bereits!\r\n\x9A"
                                     "berschreiben?",
                                 bkWarning, bbYes | bbNo) == cmYes;
}

namespace {
bool AskReadOnly(const std::string& bare) {
  return DialogHost().MessageBox("\x03" + bare + " ist schreibgesch\x81tzt.\r\x03Trotzdem speichern?", bkWarning,
                                 bbYes | bbNo) == cmYes;
}

bool AskChangedOnDisk(const std::string& bare) {
  return DialogHost().MessageBox(bare + " wurde inzwischen ver\x84ndert. Trotzdem speichern?", bkWarning,
                                 bbYes | bbNo) == cmYes;
}
}  // namespace

// FileStamp keeps the value from OpenPrg, so SavePrg still notices when the real file changes
// after the recovery. RecoveredFrom is the emergency copy that a successful save deletes.
void TBasicEdit::TakeRecovered(std::unique_ptr<model::TBasicProgram> prg, const std::string& from) {
  Prg = std::move(prg);
  RecoveredFrom = from;
  Modified = true;  // its file does not hold it yet
  RowsChanged(Prg->GetAnzLine());
}

// The first attempt does not replace a read-only file; after a Yes the write is repeated with
// permission to do so. A No returns false without a further box, other failures show their reason.
// stamp is set after success alone and may be null where nothing is compared later, as for an
// export.
bool TBasicEdit::WriteAsked(const std::string& path, const std::string& bytes, const char* failedVerb,
                            sys::TFileStamp* stamp) {
  sys::TWriteOptions options;
  sys::TWriteResult r = sys::WriteFileSafely(path, bytes, options);
  if (r.Status == sys::TWriteStatus::ReadOnly) {
    if (!AskReadOnly(BareName(path))) return false;
    options.ReadOnly = sys::TReadOnly::Overwrite;
    r = sys::WriteFileSafely(path, bytes, options);
  }
  if (!r.Ok()) {
    DialogHost().MessageBox(
        "\x03" + BareName(path) + " konnte nicht " + failedVerb + " werden:\r\x03" + GermanReason(r.Reason), bkError,
        bbOK);
    return false;
  }
  // A pipe or a terminal has no stamp of its own to compare with.
  if (stamp) *stamp = r.Stamp.Exists ? r.Stamp : sys::StampOf(path);
  return true;
}

bool TBasicEdit::SavePrg() {
  // Another window or another program wrote the file since we read it:
  // saving now would throw their lines away unasked.
  const sys::TFileStamp now = sys::StampOf(FilePath);
  // A file that has disappeared is written again without a question. WriteAsked then renews
  // FileStamp, so the next save is not mistaken for somebody else's change.
  if (now.Exists && now != FileStamp && !AskChangedOnDisk(BareName(FilePath))) return false;
  if (!WriteAsked(FilePath, model::ProgramFileBytes(*Prg), "gespeichert", &FileStamp)) return false;
  // The emergency copy goes after the program is in its own file; deleting it earlier could lose
  // the lines if the write failed. Clearing the path keeps a later save from deleting again.
  if (!RecoveredFrom.empty()) {
    ::unlink(RecoveredFrom.c_str());
    RecoveredFrom.clear();
  }
  return true;
}

bool TBasicEdit::SavePrgAs() {
  std::string path(BWildC);
  const std::uint16_t r = DialogHost().FileDialog(std::string(BWildC), "Save program as", "~N~ame", fbOK, path);
  if (r != cmOK && r != cmFileOpen) return false;
  // Choosing the window's own file asks no overwrite question and keeps the old stamp, so SavePrg
  // can still report a change made on disk.
  const std::string full = sys::FExpand(path);
  // Another program's file is not replaced without asking; No leaves the
  // window as it was, unsaved.
  if (full != FilePath && sys::FileExists(full) && !AskOverwrite(BareName(full))) return false;
  const bool clip = IsClipboard();
  const std::string oldPath = FilePath;
  const sys::TFileStamp oldStamp = FileStamp;
  // The user just chose this file (and agreed to replace it): it counts as
  // unchanged from here.
  if (full != FilePath) FileStamp = sys::StampOf(full);
  FilePath = full;
  // Name and title change before the write and stay changed even if SavePrg then fails.
  if (!clip) {
    Name = BareName(FilePath);
    NotifyTitle();
  }
  const bool ok = SavePrg();
  // The clipboard window keeps showing the clipboard; its file is not its own.
  if (clip) {
    FilePath = oldPath;
    FileStamp = oldStamp;
  }
  return ok;
}

void TBasicEdit::NotifyTitle() {
  // A view that is not inserted yet has no Owner, and there is no title to update.
  if (Owner) tv::Message(Owner, tv::evBroadcast, cmUpdateTitle, this);
}

// An export is not a save: Name, FilePath and Modified stay as they are, and the overwrite
// question comes even for the window's own file.
void TBasicEdit::SaveAsASCII() {
  std::string path = AsciiProposal(Name);
  const std::uint16_t r = DialogHost().FileDialog("*.*", "Save program as", "~N~ame", fbOK, path);
  if (r != cmOK && r != cmFileOpen) return;
  const std::string full = sys::FExpand(path);
  const std::string bare = BareName(full);
  if (sys::FileExists(full) && !AskOverwrite(bare)) return;
  WriteAsked(full, model::ExportText(*Prg, TextFilesEncoding()), "geschrieben", nullptr);
}

void TBasicEdit::PrintBasicPrg() {
  // The print runs in the background; what this call cannot tell now, the
  // application tells when the print ends.
  const std::string why = DialogHost().Print(model::ExportText(*Prg, TextFilesEncoding()));
  if (!why.empty()) DialogHost().MessageBox(PrintFailedText(why), bkError, bbOK);
}

// ---- line editing ------------------------------------------------------------

std::optional<int> TBasicEdit::MergeForNewLine(int row) const {
  int rel;
  const int m = Prg->CalcMerge(row, rel);
  if (m >= 0) return m;
  // Past the end the last area takes the line. A separator row gives the negative number of the
  // area after it, so -1 becomes area 1. With no area at all the result is -1, which NewLine
  // refuses.
  if (m == model::CalcMergePastEnd) return Prg->Count() - 1;
  return -m;
}

int TBasicEdit::NewLine(int mer) {
  auto line = std::make_unique<model::TBasicLine>();
  // The range is tested first, so no dialog opens for a line that has nowhere to go. After Cancel
  // the unique_ptr frees the unused line; after OK release hands it to the area.
  if (mer >= 0 && mer < Prg->Count() && InputLine(*line, "")) {
    Prg->Area(mer)->InsLine(line.release());
    Modified = true;
  }
  return Prg->GetAnzLine();
}

namespace {
const std::string LineTooLongToEditText =
    "\x03Zeile zu lang zum Bearbeiten!\r\x03Ihr Text h\x84tte mehr als 255 Zeichen.";
}  // namespace

int TBasicEdit::EditLine(int zNr) {
  if (Prg->GetAnzLine() == 0) return NewLine(0);
  const std::string s = Prg->GetAt(zNr);
  int rel;
  const int m = Prg->CalcMerge(zNr, rel);
  // A separator row is no line, so nothing is edited and the row count comes back unchanged.
  if (m < 0) return Prg->GetAnzLine();
  // The dialog holds 255 characters: a longer text form would come back
  // cut, as a shorter line, so such a line is not offered for editing.
  if (s.size() > InputLineRecSize - 1) {
    DialogHost().MessageBox(LineTooLongToEditText, bkError, bbOK);
    return Prg->GetAnzLine();
  }
  auto line = std::make_unique<model::TBasicLine>();
  if (InputLine(*line, s)) {
    Modified = true;
    // The line goes back into the area it came from, and its place there is left to InsLine. The
    // old line is not removed here.
    Prg->Area(m)->InsLine(line.release());
  }
  return Prg->GetAnzLine();
}

int TBasicEdit::DelLine(int zNr) {
  if (Prg->GetAnzLine() == 0) return 0;
  int rel;
  const int m = Prg->CalcMerge(zNr, rel);
  // Just program lines can be deleted this way: on a separator row nothing happens and Modified
  // keeps its value.
  if (m >= 0) {
    Prg->Area(m)->AtFree(rel);
    Modified = true;
  }
  return Prg->GetAnzLine();
}

void TBasicEdit::Renum() {
  model::RenDlgRec data;
  data.Diff = 10;
  // A marked block proposes its line range and merge area in the dialog; without one the record's
  // own defaults stand.
  if (const auto mark = MarkedBlock()) {
    data.QAnfZ = mark->AnfZ;
    data.QEndZ = mark->EndZ;
    data.Merge = static_cast<std::uint8_t>(mark->Merge);
  }
  std::array<std::uint8_t, model::RenDlgRecSize> rec = model::EncodeRenDlgRec(data);
  if (DialogHost().ExecResDialog("Renum", rec.data()) != cmOK) return;
  // New numbers can make the texts longer or shorter, so RowsChanged is needed for the width even
  // when the row count stays the same.
  RowsChanged(model::Renum(*Prg, model::DecodeRenDlgRec(rec), *this, Modified));
}

void TBasicEdit::ChgBasisAdr() {
  std::array<std::uint8_t, 2> rec{};
  tv::PutRecWord(rec.data(), Prg->BasisAdr);
  if (DialogHost().ExecResDialog("BasisAdrDlg", rec.data()) != cmOK) return;
  // The record holds the address as one 16-bit word. The rows do not depend on it, so no redraw
  // follows.
  Prg->SetBasisAdr(tv::GetRecWord(rec.data()));
  Modified = true;
}

void TBasicEdit::ShowPrgInfo() {
  // InfoDlgRec: BasisAd, ByteLen, AnzLine, Merge, each 32-bit signed.
  std::array<std::uint8_t, 16> rec{};
  const std::int32_t values[4] = {Prg->BasisAdr, Prg->CalcPrgLen(), Prg->GetAnzLine(), Prg->Count()};
  // The four values lie at the offsets 0, 4, 8 and 12; the cast keeps the bits of a negative
  // number.
  for (int i = 0; i < 4; ++i) tv::PutRecLong(rec.data() + 4 * i, static_cast<std::uint32_t>(values[i]));
  DialogHost().ExecResDialog("ShowInfo", rec.data());
}

}  // namespace ui
