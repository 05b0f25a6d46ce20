// TBasicEdit, the program view: shows a program as scrolling rows, keeps the
// cursor on the current row, and carries out the per-program commands
// (line editing, files, export, printing); the model does the work.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "model/basic_program.h"
#include "model/block.h"
#include "model/block_error.h"
#include "model/text_find.h"
#include "model/undo_history.h"
#include "sys/files.h"
#include "tv/views/draw_buffer.h"
#include "tv/views/scroller.h"

namespace lnk {
class TSharpK;
}

namespace ui {

// Asks whether the file bare may be overwritten; true for Yes.
bool AskOverwrite(const std::string& bare);

// The least horizontal extent of the rows; a program whose longest text form
// is longer scrolls as far as that.
inline constexpr int RowWidth = 255;

class TBasicEdit : public tv::TScroller, public model::TBlockErrorSink {
 public:
  TBasicEdit(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
             const std::string& aName, const std::string& aPath = {});
  ~TBasicEdit() override;

  // The name as the window shows it: name and extension, a generated name
  // or "Clipboard".
  std::string Name;
  // Where the program is read from and written to: the full path of the
  // file chosen in a file dialog, else of Name in the current directory.
  std::string FilePath;
  // FilePath as it was when the program was read from it or last saved to
  // it; a save that finds it changed asks first.
  sys::TFileStamp FileStamp;
  // The emergency copy this program was recovered from; removed once the
  // program is saved to its file again.
  std::string RecoveredFrom;
  bool Modified = false;
  std::unique_ptr<model::TBasicProgram> Prg;
  bool Marking = false;
  // The rows of the marked range, both in one merge area: MarkA where the
  // marking began, MarkE where it ends now; MarkE -1 is no mark. Wider than
  // 16 bits, since a program can hold more rows.
  int MarkA = 0;
  int MarkE = -1;

  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;
  bool Valid(std::uint16_t command) override;

  // The block engine's error box.
  void Error(int erNr, int info) override;

  bool OpenPrg();
  bool SavePrg();
  // Shows a recovered program in place of the one read from the file.
  void TakeRecovered(std::unique_ptr<model::TBasicProgram> prg, const std::string& from);
  bool SavePrgAs();
  void SaveAsASCII();
  void PrintBasicPrg();
  void ShowPrgInfo();
  int NewLine(int mer);
  int EditLine(int zNr);
  int DelLine(int zNr);
  void ChgBasisAdr();
  void Renum();

  // Block commands and go to line (basic_edit_block.cpp).
  void Cut();
  void Kopieren();
  // Cut and copy: the "CopyDlg" dialog under title, then the block into the
  // clipboard, removed from the program or copied.
  void TakeToClipBoard(const char* title, model::TTake take);
  void Delete();
  void Insert();
  void GoToLine();
  // The link (basic_edit_link.cpp); Verb is the open link.
  void GetBasicPrg(lnk::TSharpK* Verb);
  void PutBasicPrg(lnk::TSharpK* Verb);
  // The cassette link (basic_edit_tape.cpp): the program as a sound file,
  // and played to the pocket computer's CLOAD.
  void SaveAsTape();
  void PlayToSharp();
  // The commands above; false for any other.
  bool HandleBlockCommand(std::uint16_t command);

  bool IsClipboard() const;
  int CurrentRow() const { return Delta.Y + Cursor.Y; }
  // The merge area a new line on row goes into: the row's own, the one
  // after a separator row, the last one below the last row.
  std::optional<int> MergeForNewLine(int row) const;
  // Sets the row limit after the rows changed and redraws.
  void RowsChanged(int rows);
  // How far the rows reach: the longest text form, at least RowWidth.
  int RowsWidth() const;
  // False for the row of a line the pocket computer cannot edit.
  bool RowEditable(int row) const;

  // The editing history (basic_edit_undo.cpp). Every change to the program
  // runs through RecordChange, which keeps it as one step.
  model::TUndoHistory History;
  void RecordChange(const std::function<void()>& change);
  void Undo();
  void Redo();
  // Undo, redo and search again follow this view while it has the focus.
  void UpdateViewCommands() const;
  void SetState(std::uint16_t aState, bool enable) override;
  // Tells list windows which program view they belong to.
  int Serial() const { return serial_; }

  // Find, replace and the reference check (basic_edit_find.cpp).
  std::optional<model::TFindOptions> LastFind;
  void Find();
  void FindNext();
  void Replace();
  void CheckReferences();

  // Puts the cursor on row (within the rows there are), scrolling only as
  // far as needed to show it; the column stays.
  void GoToRow(int row);
  // The same for a line by number; false when merge area m lacks it.
  bool GoToLineNumber(int m, std::uint16_t nr);

  // Marking (basic_edit_mark.cpp).
  bool HasMark() const { return MarkE >= 0; }
  void ClearMark();
  // The marked lines as a range of line numbers in their merge area.
  std::optional<model::BlockRec> MarkedBlock() const;
  // The line at the cursor and its merge area, if the cursor is on one.
  std::optional<model::BlockRec> CursorLine() const;

  // The view's colours: those of the scroller, then line numbers, keywords,
  // strings, remarks and labels, then lines the pocket computer cannot edit.
  tv::TPalette GetPalette() const override;

  // The keys the view acts on (basic_edit_keys.cpp), one table per group;
  // the help window lists the same tables.
  // Whether Shift must be held, must not be, or does not matter.
  enum class TShiftRule : std::uint8_t { Any, Without, With };
  struct TCommandKey {
    std::uint16_t KeyCode;
    TShiftRule Shift;
    const char* Name;
    std::uint16_t Command;
  };
  struct TMoveKey {
    std::uint16_t KeyCode;
    const char* Name;
    const char* Help;
    void (TBasicEdit::*Move)();
  };
  static std::span<const TCommandKey> CommandKeys();
  static std::span<const TMoveKey> MoveKeys();
  // Shift with one of these marks while it moves.
  static std::span<const TMoveKey> MarkKeys();
  // Scrolls the view so that the cursor's row (and column) is seen
  // (basic_edit_cursor.cpp).
  void ShowCursorRow();
  // The commands that act on the current row and so show it first.
  static bool ActsOnCurrentRow(std::uint16_t command);

 private:
  int serial_;
  void HandleKey(tv::TEvent& event);
  bool HandleTypedKey(tv::TEvent& event);
  bool HandleCommandKey(tv::TEvent& event);
  bool HandleMarkKey(tv::TEvent& event);
  bool HandleMoveKey(tv::TEvent& event);
  void HandleMouse(tv::TEvent& event);
  // Extends the mark while the button is held after a press on row.
  void DragMark(tv::TEvent& event, int row);
  // Undo, redo, find and the reference check, and every other command with
  // its change recorded.
  bool HandleRecordedCommand(std::uint16_t command);
  bool HandleCommand(std::uint16_t command);
  void AfterHistoryMove(std::optional<int> row);
  // Searches LastFind from column of row and shows what it found.
  void FindFrom(int row, int column);
  // The colour of each kind of text, in the order of model::TTextKind.
  using TKindColours = std::array<std::uint8_t, 6>;
  TKindColours KindColours() const;
  // Writes the text of row into b: all in the colour marked when it is not
  // 0, else each character in the colour of its kind.
  void PutRowText(tv::TDrawBuffer& b, int row, const std::string& s, std::uint8_t marked,
                  const TKindColours& kinds) const;
  // The rows of merge area m: first and last (last < first when empty).
  void AreaRows(int m, int& first, int& last) const;
  // The moves of the keys. A view squeezed to no rows or columns still
  // keeps its cursor on row 0.
  int BottomRow() const { return std::max(Size.Y - 1, 0); }
  void MoveCtrlHome();
  void MoveCtrlEnd();
  void MoveCtrlPgUp();
  void MoveCtrlPgDn();
  void MovePgUp();
  void MovePgDn();
  void MoveDown();
  void MoveUp();
  void MoveRight();
  void MoveLeft();
  void MoveHome();
  void MoveEnd();
  void MovePageOfMarkUp();
  void MovePageOfMarkDown();
  // Scrolls to (dx, dy) and puts the cursor at (cx, cy) of the view.
  void ScrollAndPlace(int dx, int dy, int cx, int cy);
  void NotifyTitle();
  // Writes bytes to path through the safe writer, asking before a read-only
  // file is overwritten; a failure is shown with failedVerb ("gespeichert",
  // "geschrieben").
  bool WriteAsked(const std::string& path, const std::string& bytes, const char* failedVerb, sys::TFileStamp* stamp);
};
using PBasicEdit = TBasicEdit*;

}  // namespace ui
