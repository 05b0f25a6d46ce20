/*
 * Runs the program's desktop: it loads menu, status line and dialogs from a resource file, opens
 * program files in windows and carries out the application's commands. Commands come through
 * HandleEvent; opening goes from OpenFile through OpenProgram and OpenProgramWindow to OpenWindow.
 * The object is also the dialog host that other code reaches through DialogHost(). The globals
 * MyApp, ResFile and ClipBoard are shared with that code, so the constructor and destructor set
 * and clear them in a fixed order.
 */
#include "ui/app/app.h"

#include <cstring>

#include "model/program_file.h"
#include "sys/paths.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/file_dialog.h"
#include "tv/dialogs/message_box.h"
#include "tv/dialogs/message_list.h"
#include "tv/objects/data_record.h"
#include "tv/views/desktop.h"
#include "tv/views/menu_bar.h"
#include "tv/views/palettes.h"
#include "tv/views/status_line.h"
#include "ui/app/basic_window.h"
#include "ui/app/edit_palette.h"
#include "ui/app/emergency_save.h"
#include "ui/app/german_reasons.h"
#include "ui/app/globals.h"
#include "ui/app/names.h"
#include "ui/app/res_location.h"
#include "ui/controls/app_commands.h"
#include "ui/controls/register_types.h"
#include "ui/controls/validators.h"

namespace ui {

namespace {

// A kind other than the three named ones becomes a warning. The button bits are translated one by
// one, so bkError with bbYes | bbNo gives mfError, mfYesButton and mfNoButton together.
std::uint16_t BoxOptions(TBoxKind kind, std::uint16_t buttons) {
  std::uint16_t o = kind == bkError          ? tv::mfError
                    : kind == bkInformation  ? tv::mfInformation
                    : kind == bkConfirmation ? tv::mfConfirmation
                                             : tv::mfWarning;
  if (buttons & bbYes) o |= tv::mfYesButton;
  if (buttons & bbNo) o |= tv::mfNoButton;
  if (buttons & bbOK) o |= tv::mfOKButton;
  if (buttons & bbCancel) o |= tv::mfCancelButton;
  return o;
}

// Message boxes must not read %s in user text (a file name may hold one).
std::string EscapePercent(const std::string& s) {
  // Doubles each percent sign, which the formatter turns back into one: "50%.BAS" is passed on as
  // "50%%.BAS".
  std::string out;
  for (char c : s) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

}  // namespace

tv::TStatusLine* FallbackStatusLine(const tv::TRect& screen) {
  tv::TStatusDefs defs;
  // The range 0 to 0xFFFF covers all help contexts, so this one line is shown everywhere. Its
  // second item has neither key nor command and serves as a message.
  defs.push_back(tv::TStatusDef(0, 0xFFFF,
                                tv::StdStatusKeys({tv::TStatusItem("~Alt-X~ Exit", tv::kbAltX, cmQuit),
                                                   tv::TStatusItem("Resourcendatei nicht gefunden!!", 0, 0)})));
  return new tv::TStatusLine(tv::TRect(screen.A.X, screen.B.Y - 1, screen.B.X, screen.B.Y), std::move(defs));
}

MApp::MApp(std::unique_ptr<tv::TScreenDriver> driver, std::string prgDir) : TApplication(std::move(driver)) {
  MyApp = this;
  // The types have to be registered before objects are read from the resource file, and that file
  // has to be open before the menu bar and status line are built, since both look in ResFile
  // first.
  RegisterTyps();
  OpenResFile(prgDir.empty() ? GetPrgPath() : prgDir);
  previousHost_ = SetDialogHost(this);
  Init();
  tv::TCommandSet off = StartupDisabledCommands();
  off += PendingCommands();
  DisableCommands(off);
  // The defaults are set before ReadConfig, so they cannot overwrite what it reads.
  KomLPT = StdLPT;
  KomTOut = StdTOut;
  ReadConfig();
}

MApp::~MApp() {
  SaveConfig();
  // Windows go first: they still update the commands and the clipboard.
  if (DeskTop) {
    while (DeskTop->SubViewCount() > 0 && DeskTop->First() != DeskTop->Background) delete DeskTop->First();
  }
  // Closes an open link without asking (nothing is sent) and leaves the
  // link commands as they are with no link.
  DoneSharp();
  SetDialogHost(previousHost_);
  // The global is cleared before the file it points to is destroyed, so it never points to a dead
  // object.
  ResFile = nullptr;
  resFile_.reset();
  // The clipboard goes after the windows, since a clipboard window works on the same collection.
  delete ClipBoard;
  ClipBoard = nullptr;
  // Leaves MyApp alone if another application object has taken its place meanwhile.
  if (MyApp == this) MyApp = nullptr;
}

void MApp::RegisterTyps() { RegisterTypes(); }

void MApp::OpenResFile(const std::string& prgDir) {
  const std::vector<std::string> places = ResFilePlaces(prgDir);
  // The ui:: prefix is needed because the member of the same name hides the free function.
  TResFileSearch found = ui::OpenResFile(places);
  // Place is an index into places and is used only when a file was found. Otherwise the path stays
  // empty and ResFile null, and the fallbacks below take over.
  resPath_ = found.Found() ? places[static_cast<std::size_t>(found.Place)] : std::string();
  resFile_ = std::move(found.File);
  ResFile = resFile_.get();
}

// The colour palette everywhere but on a terminal without colours, where
// the colour palette's light backgrounds would all look alike.
tv::TPalette MApp::GetPalette() const { return AppPalette(Monochrome()); }

tv::TMenuBar* MApp::InitMenuBar(const tv::TRect& r) {
  // The stored menu bar is stretched over the top row of the present screen. Without a resource
  // file or this entry the base class builds one.
  if (auto m = ResFile ? ResFile->GetAs<tv::TMenuBar>("HauptMenu") : nullptr) {
    m->SetBounds(tv::TRect(r.A.X, r.A.Y, r.B.X, r.A.Y + 1));
    return m.release();
  }
  return TApplication::InitMenuBar(r);
}

tv::TStatusLine* MApp::InitStatusLine(const tv::TRect& r) {
  if (auto s = ResFile ? ResFile->GetAs<tv::TStatusLine>("StatusLine") : nullptr) {
    // Stored for one screen size; it belongs on the bottom row of this one.
    s->SetBounds(tv::TRect(r.A.X, r.B.Y - 1, r.B.X, r.B.Y));
    return s.release();
  }
  return FallbackStatusLine(r);
}

void MApp::Idle() {
  TApplication::Idle();
  PollPrints();
  // Window titles follow their programs' modified state.
  if (DeskTop)
    DeskTop->ForEach([](tv::TView* v) {
      // The cast passes over the background and windows of other types.
      if (auto* w = dynamic_cast<TBasicWindow*>(v)) w->UpdateModifiedMark();
    });
}

int MApp::GetNewWnNumber() { return LowestFreeWindowNumber(OpenWn); }

std::string MApp::NextName() { return NextNoName(NoNameC); }

void MApp::EventError(tv::TEvent& event) {
  if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbCtrlZ) ClearEvent(event);
}

void MApp::HandleEvent(tv::TEvent& event) {
  // The base class comes first; an event it has used up is no longer a command and ends at the
  // next line.
  TApplication::HandleEvent(event);
  if (event.What != tv::evCommand) return;
  switch (event.Message.Command) {
    case cmCloseAll:
      CloseAllFile();
      break;
    case cmClipBoard:
      ShowClip();
      break;
    case cmAbout:
      About();
      break;
    case cmKomConfig:
      ConfigKommunikation();
      break;
    case cmTextConfig:
      ConfigTextFiles();
      break;
    case cmNew:
      NewFile();
      break;
    case cmOpen:
      OpenFile();
      break;
    case cmHelp:
      ShowHelpNow();
      break;
    default:
      // What the link code does not take either is left uncleared, so it can still be handled
      // elsewhere. The commands handled above reach ClearEvent.
      if (!HandleLinkCommand(event.Message.Command)) return;
      break;
  }
  ClearEvent(event);
}

void MApp::About() {
  // AboutRec: references to the version and date texts, each a pointer wide
  // (a pointer does not fit the 32-bit slot of a number here).
  static const std::string versStr(Version), dateStr(VersDate);
  std::uint8_t rec[2 * tv::RecPtrSize] = {};
  tv::PutRecPtr(rec, &versStr);
  tv::PutRecPtr(rec + tv::RecPtrSize, &dateStr);
  DialogHost().ExecResDialog("AboutDlg", rec);
}

void MApp::OpenWindow(tv::TWindow* w) {
  if (InsertWindow(w)) Cascade();
}

void MApp::NewFile() {
  if (!DeskTop) return;
  const std::string name = NextName();
  // The name is expanded to a full path at once, so the file's place does not depend on a later
  // change of directory.
  OpenProgramWindow(name, sys::FExpand(name));
}

void MApp::OpenFile() {
  if (!DeskTop) return;
  std::string path(BWildC);
  const std::uint16_t r = DialogHost().FileDialog(std::string(BWildC), "Append program", "~N~ame", fbOpen, path);
  // The dialog may end with either code for a chosen file; with others path still holds the
  // wildcard and must not be opened.
  if (r != cmFileOpen && r != cmOK) return;
  OpenProgram(path);
}

bool MApp::OpenProgram(const std::string& path) {
  if (!DeskTop) return false;
  // The named file is the one read, wherever it lies.
  const std::string full = sys::FExpand(path);
  // A file that is already open gets its window selected, so two editors do not work on one file.
  // This counts as success.
  if (TBasicWindow* open = WindowOfFile(full)) {
    open->Select();
    return true;
  }
  // A file that holds no program would show as an empty one, and saving
  // it would write a program over the file: it is not opened.
  const model::TProgramRead read = model::ReadProgramFile(full);
  // A missing file passes this check and opens as an empty program under that name; other failures
  // are reported and return false.
  if (!read.Prg && read.Error != sys::TReadError::Missing) {
    const bool kind = read.Error == sys::TReadError::NotRegular || read.Error == sys::TReadError::TooLarge;
    // In Turbo Vision texts \x03 centres the line it starts, and \r begins the next one. The
    // reason is added only for files that are not regular or are too large.
    DialogHost().MessageBox("\x03" + BareName(full) + " ist keine lesbare Programmdatei." +
                                (kind ? "\r\x03" + BareName(full) + " " + GermanReason(read.Reason) : std::string()),
                            bkError, bbOK);
    return false;
  }
  // The program read above served as a check; the window is given the path, not that program.
  OpenProgramWindow(BareName(full), full);
  return true;
}

TBasicWindow* MApp::WindowOfFile(const std::string& path) {
  if (!DeskTop) return nullptr;
  const sys::TFileStamp file = sys::StampOf(path);
  tv::TView* v = DeskTop->FirstThat([&](tv::TView* view) {
    auto* w = dynamic_cast<TBasicWindow*>(view);
    if (!w || !w->Editor || w->Editor->IsClipboard()) return false;
    const std::string& own = w->Editor->FilePath;
    // Equal paths match even if the file does not exist yet; the stamps also match two different
    // spellings of the path to one file.
    return own == path || sys::SameFile(sys::StampOf(own), file);
  });
  // The test accepts only a TBasicWindow, so the static cast holds; null stays null.
  return static_cast<TBasicWindow*>(v);
}

namespace {
bool AskRecover(const std::string& copy, const std::string& file) {
  // The literals are split because a hex escape takes in all hex digits that follow: \x94 directly
  // before "ffnen" would swallow the two letters f.
  return DialogHost().MessageBox("\x03" + BareName(copy) +
                                     " enth\x84lt nicht gespeicherte \x8E"
                                     "nderungen an " +
                                     BareName(file) +
                                     ".\r\x03"
                                     "Diese Fassung \x94"
                                     "ffnen?",
                                 bkConfirmation, bbYes | bbNo) == cmYes;
}
}  // namespace

void MApp::OpenProgramWindow(const std::string& name, const std::string& path) {
  std::unique_ptr<model::TBasicProgram> recovered;
  std::string copy;
  // The question is asked only if an emergency copy exists. If the user declines, or the copy
  // cannot be read, recovered stays empty and the window opens with the file at path as usual.
  if (const auto found = NewestEmergencyCopy(path); found && AskRecover(*found, path)) {
    model::TProgramRead r = model::ReadProgramFile(*found);
    if (r.Prg) {
      recovered = std::move(r.Prg);
      copy = *found;
    } else {
      DialogHost().MessageBox("\x03" + BareName(*found) + " ist keine lesbare Programmdatei.", bkError, bbOK);
    }
  }
  auto* w = new TBasicWindow(GetTileRect(), name, GetNewWnNumber(), path);
  // The window is built for the original path first and then takes the recovered program, so its
  // file remains the original one and not the copy.
  if (recovered) w->Editor->TakeRecovered(std::move(recovered), copy);
  OpenWindow(w);
}

// Works the same for any signal number and returns an empty string when there is no desktop to
// save from.
std::string MApp::SaveBeforeEnd(int /*sig*/) { return DeskTop ? EmergencySaveAll(*DeskTop) : std::string(); }

void MApp::ShowClip() {
  if (!DeskTop) return;
  // One clipboard window at a time: a second would share the collection.
  tv::TView* open = DeskTop->FirstThat([](tv::TView* v) { return dynamic_cast<TClipWindow*>(v) != nullptr; });
  if (open) {
    open->Select();
    return;
  }
  OpenWindow(new TClipWindow(GetTileRect(), GetNewWnNumber()));
}

void MApp::CloseAllFile() {
  if (!DeskTop) return;
  // Asks all windows before closing one. If the second of three refuses, the loop stops and all
  // three stay open, including the one that had agreed.
  bool ok = true;
  for (int i = DeskTop->SubViewCount() - 1; i >= 0 && ok; --i) {
    tv::TView* v = DeskTop->At(i);
    if (v != DeskTop->Background) ok = v->Valid(cmClose);
  }
  if (!ok) return;
  // While the desktop is locked, DrawView only notes that drawing is due, so it is not redrawn
  // after each window removed.
  DeskTop->Lock();
  // Runs backwards because a deleted window leaves the group: removing index 3 does not shift 2, 1
  // and 0. The windows are deleted directly, since Close would ask Valid a second time.
  for (int i = DeskTop->SubViewCount() - 1; i >= 0; --i) {
    tv::TView* v = DeskTop->At(i);
    if (v != DeskTop->Background) delete v;
  }
  DeskTop->Unlock();
}

// ---- dialogs -----------------------------------------------------------------

bool MApp::HasDialog(std::string_view key) { return ResFile && ResFile->Contains(key); }

// Gives cmNoDialog when there is no resource file or no such entry, so a caller can tell this from
// cmCancel, which also stands for a dialog that ValidView turned down.
std::uint16_t MApp::ExecResDialog(std::string_view key, void* data) {
  if (!ResFile) return cmNoDialog;
  // Has to live until the function returns, so that the key stays noted while the dialog runs.
  TDialogKeyScope running(*this, key);
  auto d = ResFile->GetAs<tv::TView>(key);
  if (!d) return cmNoDialog;
  // ValidView takes the raw pointer and disposes of a view that is not valid, so on null nothing
  // is left to delete here.
  tv::TView* p = ValidView(d.release());
  if (!p) return cmCancel;
  if (data) p->SetData(data);
  const std::uint16_t c = DeskTop ? DeskTop->ExecView(p) : ExecView(p);
  // The record is written back on cmOK alone; after any other result the caller's data is as it
  // was.
  if (c == cmOK && data) p->GetData(data);
  delete p;
  return c;
}

std::uint16_t MApp::MessageBox(const std::string& text, TBoxKind kind, std::uint16_t buttons) {
  // Escaping happens here, so callers pass plain text and must not double percent signs
  // themselves.
  return tv::MessageBox(EscapePercent(text), {}, BoxOptions(kind, buttons));
}

std::uint16_t MApp::ListBox(const std::string& heading, const std::vector<std::string>& rows,
                            const std::string& footing, TBoxKind kind, std::uint16_t buttons) {
  return tv::MessageList(heading, rows, footing, BoxOptions(kind, buttons));
}

std::uint16_t MApp::MessageBoxRect(const tv::TRect& r, const std::string& text, TBoxKind kind, std::uint16_t buttons) {
  return tv::MessageBoxRect(r, EscapePercent(text), {}, BoxOptions(kind, buttons));
}

std::uint16_t MApp::FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
                               TFileButton button, std::string& path) {
  auto* d = new tv::TFileDialog(wildCard, title, inputName, button == fbOpen ? tv::fdOpenButton : tv::fdOKButton, 0);
  tv::TView* p = ValidView(d);
  if (!p) return cmCancel;
  // The dialog takes its data as a length byte followed by the characters: "AB.C" is stored as 4
  // and then the four letters. A longer path is cut to MaxFilePath, which keeps the copy inside
  // rec.
  std::uint8_t rec[tv::MaxFilePath + 1] = {};
  const std::size_t n = std::min(path.size(), static_cast<std::size_t>(tv::MaxFilePath));
  rec[0] = static_cast<std::uint8_t>(n);
  std::memcpy(rec + 1, path.data(), n);
  d->SetData(rec);
  const std::uint16_t c = DeskTop ? DeskTop->ExecView(d) : ExecView(d);
  // The name must be fetched before the dialog is deleted. On other results path keeps what the
  // caller put in.
  if (c == cmOK || c == cmFileOpen) path = d->FileName();
  delete d;
  return c;
}

}  // namespace ui
