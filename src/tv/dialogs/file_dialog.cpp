// The file dialog's views.
#include "tv/dialogs/file_dialog.h"

#include <cstring>
#include <ctime>

#include "tv/dialogs/button.h"
#include "tv/dialogs/dialog_commands.h"
#include "tv/dialogs/label.h"
#include "tv/views/commands.h"
#include "tv/views/scroll_bar.h"

namespace tv {
namespace {

// Joins a name field, a file list and an information pane around one TFileChooser, which the
// dialog owns and the list and pane point to. Focusing an entry broadcasts its record: the pane
// shows it, and the name field takes its name unless the user is in that field. Choosing an entry
// opens a directory at once, or puts the file's name in the field and posts DefaultCommand. For OK
// and Open, Valid hands the field's text to the chooser and agrees only when a file was chosen.
// After the chooser relists, NewList must run, since the pane holds a pointer into the old items.
std::string ShownName(const TSearchRec& r) { return r.Directory ? r.Name + "/" : r.Name; }

// "Dec 22, 2026  1:18" in local time.
std::string FormatTime(std::int64_t t) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (!::localtime_r(&tt, &tm)) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %2d, %4d %2d:%02d", months[tm.tm_mon % 12], tm.tm_mday, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min);
  return buf;
}

}  // namespace

// ---- TFileList -------------------------------------------------------------

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar, TFileChooser* aChooser)
    : TListViewer(bounds, 2, nullptr, aScrollBar), Chooser(aChooser) {
  NewList();
}

// An index outside the items gives an empty name, and so does a list loaded from a stream that has
// not been given its chooser yet.
std::string TFileList::GetText(int item, int) {
  if (!Chooser || item < 0 || item >= static_cast<int>(Chooser->Items().size())) return {};
  return ShownName(Chooser->Items()[static_cast<std::size_t>(item)]);
}

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  const TSearchRec* r = nullptr;
  if (Chooser && item >= 0 && item < static_cast<int>(Chooser->Items().size()))
    r = &Chooser->Items()[static_cast<std::size_t>(item)];
  // The record sent lies inside the chooser's items, so it is good only until the next Refresh. An
  // empty list sends null.
  Message(Owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(r));
}

// Entering the list by Tab moves no item, yet the name field must show the
// focused one: Enter opens what the field names.
void TFileList::SetState(std::uint16_t aState, bool enable) {
  TListViewer::SetState(aState, enable);
  if ((aState & sfFocused) && enable && Owner) FocusItem(Focused);
}

// The item is not passed on: the dialog reads Focused when the broadcast arrives.
void TFileList::SelectItem(int item) {
  (void)item;
  Message(Owner, evBroadcast, cmFileDoubleClicked, this);
}

// Focused and TopItem return to 0 before the range is set, so neither is left past the end of a
// shorter list. The final FocusItem sends a fresh record, or null, to replace the one the pane
// held.
void TFileList::NewList() {
  Focused = 0;
  TopItem = 0;
  SetRange(Chooser ? static_cast<int>(Chooser->Items().size()) : 0);
  FocusItem(0);
}

// ---- TFileInfoPane ---------------------------------------------------------

TFileInfoPane::TFileInfoPane(const TRect& bounds, TFileChooser* aChooser) : TView(bounds), Chooser(aChooser) {
  EventMask |= evBroadcast;
}

TPalette TFileInfoPane::GetPalette() const { return CInfoPane(); }

void TFileInfoPane::Draw() {
  const std::uint8_t color = GetColor(static_cast<std::uint8_t>(1));
  TDrawBuffer b;
  std::string where = Chooser ? Chooser->Dir() + Chooser->WildCard() : std::string();
  // One blank column is kept at each side. A longer text loses its front, so the wildcard stays in
  // view: in a pane 47 wide room is 45, and of 60 characters the last 42 follow the "...".
  // Requiring more than 3 columns keeps the count taken from the end positive.
  const int room = Size.X - 2;
  if (room > 3 && static_cast<int>(where.size()) > room)
    where = "..." + where.substr(where.size() - static_cast<std::size_t>(room - 3));
  b.MoveChar(0, ' ', color, Size.X);
  b.MoveStr(1, where, color);
  WriteLine(0, 0, Size.X, 1, b);
  b.MoveChar(0, ' ', color, Size.X);
  // A message takes the place of the entry until the next cmFileFocused clears it.
  if (!Message.empty()) {
    b.MoveStr(1, Message, color);
  } else if (Current) {
    b.MoveStr(1, Current->Name, color);
    std::string what;
    if (!Current->Choosable)
      what = "(name not usable)";
    else if (Current->Directory)
      what = "Directory";
    else
      what = std::to_string(Current->Size);
    // The ".." entry is made by ReadDirectory without a time, so no date is shown for it.
    if (Current->Name != "..") what += "  " + FormatTime(Current->Time);
    // The text ends one column before the right edge: 24 characters in a pane 47 wide start at 22.
    // It starts no further left than column 14, which leaves 13 columns for the name.
    const int x = Size.X - 1 - static_cast<int>(what.size());
    b.MoveStr(x > 14 ? x : 14, what, color);
  }
  WriteLine(0, 1, Size.X, 1, b);
  for (int y = 2; y < Size.Y; ++y) {
    b.MoveChar(0, ' ', color, Size.X);
    WriteLine(0, y, Size.X, 1, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmFileFocused) {
    Current = static_cast<const TSearchRec*>(event.Message.InfoPtr);
    Message.clear();
    DrawView();
  }
}

// ---- TFileDialog -----------------------------------------------------------

TFileDialog::TFileDialog(const std::string& aWildCard, const std::string& aTitle, const std::string& inputName,
                         std::uint16_t aOptions, std::uint8_t)
    : TDialog(TRect(15, 1, 64, 21), aTitle),
      DefaultCommand((aOptions & fdOpenButton) ? cmFileOpen : cmOK),
      chooser_(std::make_unique<TFileChooser>(aWildCard)) {
  Options |= ofCentered;

  FileNameLine = new TInputLine(TRect(3, 3, 31, 4), static_cast<int>(MaxFilePath));
  FileNameLine->SetText(chooser_->WildCard());
  Insert(FileNameLine);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileNameLine));

  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(bar);
  FileList = new TFileList(TRect(3, 6, 34, 14), bar, chooser_.get());
  Insert(FileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", FileList));

  int y = 3;
  if (aOptions & fdOpenButton) {
    Insert(new TButton(TRect(35, y, 46, y + 2), "~O~pen", cmFileOpen, bfDefault));
    y += 3;
  }
  // OK is also added when Open was not asked for, so there is a button that accepts whatever the
  // options. It is the default only without Open. With both, Open stands at row 3, OK at 6 and
  // Cancel at 9.
  if ((aOptions & fdOKButton) || !(aOptions & fdOpenButton)) {
    Insert(new TButton(TRect(35, y, 46, y + 2), "O~K~", cmOK, (aOptions & fdOpenButton) ? bfNormal : bfDefault));
    y += 3;
  }
  Insert(new TButton(TRect(35, y, 46, y + 2), "Cancel", cmCancel, bfNormal));

  InfoPane = new TFileInfoPane(TRect(1, 16, 48, 19), chooser_.get());
  Insert(InfoPane);
  if (!chooser_->ReadError().empty()) InfoPane->Message = chooser_->ReadError();
  // The list's constructor has already done this, but now the list, the pane and the name field
  // are all in the dialog and the broadcast can reach them.
  FileList->NewList();
  SelectNext(false);
}

TFileDialog::TFileDialog(TStream& s) : TDialog(s), DefaultCommand(cmFileOpen) {
  const std::string wildCard = s.ReadStr();
  DefaultCommand = s.ReadWord();
  // The three parts come back as ordinary subviews of the dialog, so they are found by type, the
  // first of each being taken.
  for (int i = 0; i < SubViewCount(); ++i) {
    TView* v = At(i);
    if (!FileNameLine) FileNameLine = dynamic_cast<TInputLine*>(v);
    if (!FileList) FileList = dynamic_cast<TFileList*>(v);
    if (!InfoPane) InfoPane = dynamic_cast<TFileInfoPane*>(v);
  }
  if (!s.Ok() || !FileNameLine || !FileList || !InfoPane || (DefaultCommand != cmOK && DefaultCommand != cmFileOpen)) {
    // Without its parts the dialog cannot work: refuse the stored form.
    s.Error(stReadError, 0);
    FileNameLine = nullptr;
    FileList = nullptr;
    InfoPane = nullptr;
    return;
  }
  chooser_ = std::make_unique<TFileChooser>(wildCard);
  // The stream constructors leave Chooser null. Both pointers must be set before NewList, which
  // would otherwise give the list a range of 0.
  FileList->Chooser = chooser_.get();
  InfoPane->Chooser = chooser_.get();
  if (!chooser_->ReadError().empty()) InfoPane->Message = chooser_->ReadError();
  FileList->NewList();
}

void TFileDialog::Store(TStream& s) const {
  TDialog::Store(s);
  // The directory goes with the wildcard, so that loading lists the same place again. A dialog
  // whose loading was refused has no chooser and writes "*.*". The order, text then command, is
  // the one the stream constructor reads.
  s.WriteStr(chooser_ ? chooser_->Dir() + chooser_->WildCard() : std::string("*.*"));
  s.WriteWord(DefaultCommand);
}

void TFileDialog::Refused(const std::string& why) {
  InfoPane->Message = why;
  InfoPane->DrawView();
  FileNameLine->Focus();
}

void TFileDialog::Relisted() {
  // From the list, the name field follows the focused entry, so Enter opens
  // it; from the name field, it shows the wildcard now listed.
  if (!FileList->GetState(sfFocused)) FileNameLine->SetText(chooser_->WildCard());
  FileList->NewList();
  // This comes after NewList, whose broadcast makes the pane clear its message.
  if (!chooser_->ReadError().empty()) InfoPane->Message = chooser_->ReadError();
  InfoPane->DrawView();
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand && (event.Message.Command == cmFileOpen || event.Message.Command == cmOK)) {
    if (State & sfModal) {
      EndModal(event.Message.Command);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast) {
    if (event.Message.Command == cmFileFocused) {
      // A null record, from an empty list, leaves the field as it is.
      const auto* r = static_cast<const TSearchRec*>(event.Message.InfoPtr);
      // Show what Enter would open; a directory shows its wildcard.
      if (r && !FileNameLine->GetState(sfFocused))
        FileNameLine->SetText(r->Directory ? r->Name + "/" + chooser_->WildCard() : r->Name);
    } else if (event.Message.Command == cmFileDoubleClicked) {
      ClearEvent(event);
      const int i = FileList->Focused;
      if (i < 0 || i >= static_cast<int>(chooser_->Items().size())) return;
      const TSearchRec& r = chooser_->Items()[static_cast<std::size_t>(i)];
      // An unusable name goes to Choose for its refusal and not into the name field, where the '?'
      // standing for its odd characters would be read as a wildcard. Once Choose has listed a
      // directory, r refers to an entry that is gone, so nothing may use it after that call.
      if (r.Directory || !r.Choosable) {
        const auto action = chooser_->Choose(i);
        if (action == TFileChooser::TAction::Refused)
          Refused(chooser_->Message);
        else
          Relisted();
        return;
      }
      FileNameLine->SetText(r.Name);
      // The command is posted, not acted on here, so it comes back through HandleEvent just as a
      // button's command would.
      PutEvent(TEvent::Command(DefaultCommand, this));
    }
  }
}

bool TFileDialog::Valid(std::uint16_t command) {
  // Cancel must work whatever the field holds, so the chooser is not asked.
  if (command == cmCancel || command == cmValid) return TDialog::Valid(command);
  if (!TDialog::Valid(command)) return false;
  if (command != cmOK && command != cmFileOpen) return true;
  switch (chooser_->Accept(FileNameLine->Data())) {
    case TFileChooser::TAction::Chosen:
      fileName_ = chooser_->Path;
      return true;
    case TFileChooser::TAction::Refused:
      Refused(chooser_->Message);
      return false;
    // A directory or a wildcard is accepted but is no file: the new listing is shown and the
    // dialog stays open.
    case TFileChooser::TAction::ChangedDir:
    case TFileChooser::TAction::NewWildcard:
      Relisted();
      FileNameLine->Focus();
      return false;
  }
  return false;
}

// Fills all MaxFilePath + 1 bytes of rec: the length, the text, then zeros. Until a file has been
// chosen, the text of the name field is handed back.
void TFileDialog::GetData(void* rec) {
  auto* b = static_cast<std::uint8_t*>(rec);
  std::memset(b, 0, MaxFilePath + 1);
  const std::string& s = fileName_.empty() ? FileNameLine->Data() : fileName_;
  const std::size_t n = std::min(s.size(), MaxFilePath);
  b[0] = static_cast<std::uint8_t>(n);
  std::memcpy(b + 1, s.data(), n);
}

void TFileDialog::SetData(const void* rec) {
  const auto* b = static_cast<const std::uint8_t*>(rec);
  // The length byte can say up to 255, so it is cut to 79 to stay inside the record.
  const std::size_t n = std::min<std::size_t>(b[0], MaxFilePath);
  std::string text(reinterpret_cast<const char*>(b + 1), n);
  FileNameLine->SetText(text);
}

}  // namespace tv
