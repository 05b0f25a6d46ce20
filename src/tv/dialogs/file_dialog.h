// The file dialog: a name field, the matching files of a directory with
// its subdirectories and "..", an information line, and the Open or OK
// button with Cancel. It hands back the full path (at most 79 characters)
// of the chosen file and ends with cmFileOpen or cmOK.
#pragma once

#include <memory>
#include <string>

#include "tv/dialogs/dialog.h"
#include "tv/dialogs/file_chooser.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/list_viewer.h"

namespace tv {

// Which buttons the file dialog offers.
enum : std::uint16_t {
  fdOKButton = 0x0001,  // OK, ending with cmOK
  fdOkButton = fdOKButton,
  fdOpenButton = 0x0002,  // Open, ending with cmFileOpen
};

class TFileDialog;

// The list of names; focusing one tells the dialog, choosing one (double
// click, Space) opens it.
class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* aScrollBar, TFileChooser* aChooser);
  // Stream form: the TListViewer form; the dialog gives it its chooser.
  explicit TFileList(TStream& s) : TListViewer(s), Chooser(nullptr) {}
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void SetState(std::uint16_t aState, bool enable) override;
  // Shows the chooser's items again, the first one focused.
  void NewList();

  TFileChooser* Chooser;  // the dialog's
};

// The two rows below the list: the directory with the wildcard, then the
// focused entry (name, size or "Directory", date) or why a name was refused.
class TFileInfoPane : public TView {
 public:
  TFileInfoPane(const TRect& bounds, TFileChooser* aChooser);
  // Stream form: the view's; the dialog gives it its chooser.
  explicit TFileInfoPane(TStream& s) : TView(s), Chooser(nullptr) {}
  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TFileChooser* Chooser;
  const TSearchRec* Current = nullptr;
  std::string Message;
};

class TFileDialog : public TDialog {
 public:
  TFileDialog(const std::string& aWildCard, const std::string& aTitle, const std::string& inputName,
              std::uint16_t aOptions, std::uint8_t histId);
  // Stream form: the dialog's, then the wildcard (with its directory) and
  // the command it ends with. The directory is listed afresh when loaded.
  explicit TFileDialog(TStream& s);
  void Store(TStream& s) const override;

  void HandleEvent(TEvent& event) override;
  bool Valid(std::uint16_t command) override;
  // The record is the caller's path: a length byte and 79 characters.
  std::size_t DataSize() override { return MaxFilePath + 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The full path chosen, valid once the dialog ended with OK or Open.
  const std::string& FileName() const { return fileName_; }
  TFileChooser& Chooser() { return *chooser_; }

  TInputLine* FileNameLine = nullptr;
  TFileList* FileList = nullptr;
  TFileInfoPane* InfoPane = nullptr;
  std::uint16_t DefaultCommand;

 private:
  void Refused(const std::string& why);
  void Relisted();
  std::unique_ptr<TFileChooser> chooser_;
  std::string fileName_;
};
using PFileDialog = TFileDialog*;

}  // namespace tv
