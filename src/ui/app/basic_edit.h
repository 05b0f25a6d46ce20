// TBasicEdit, the program view: shows a program as scrolling rows, keeps the
// cursor on the current row, and carries out the per-program commands
// (line editing, files, export, printing); the model does the work.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/basic_program.h"
#include "model/block.h"
#include "model/block_error.h"
#include "sys/files.h"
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
  std::int16_t MarkA = 0;
  std::int16_t MarkE = -1;

  void Draw() override;
  tv::TPalette GetPalette() const override;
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

 private:
  void HandleKey(tv::TEvent& event);
  void HandleMouse(tv::TEvent& event);
  bool HandleCommand(std::uint16_t command);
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
