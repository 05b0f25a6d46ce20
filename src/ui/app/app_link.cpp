// The application's link commands (open, close, download, settings), the
// link's error boxes, the settings file, the text-file setting and the text
// import command.
#include <array>
#include <memory>
#include <string>

#include "link/link_open.h"
#include "link/sim_link.h"
#include "sys/paths.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/german_reasons.h"
#include "ui/app/globals.h"
#include "ui/app/import_messages.h"
#include "ui/app/info_box.h"
#include "ui/app/kom_config.h"
#include "ui/controls/app_commands.h"

namespace ui {
namespace {

// The link's failures in the box of the fixed rectangle, one OK button.
class TLinkBoxSink : public lnk::TLinkErrorSink {
 public:
  void ShowError(const std::string& message) override {
    DialogHost().MessageBoxRect(tv::TRect(17, 6, 62, 17), GermanReason(message), bkError, bbOK);
  }
};

TLinkBoxSink& LinkBox() {
  // A function static, so the address InitSharp hands to either kind of link stays valid until the
  // program ends.
  static TLinkBoxSink sink;  // holds no state
  return sink;
}

std::string PortRefusedText(const std::string& why) {
  return GermanReason(why) +
         "\r\rOhne Kabel l\x84sst sich unter SHARP/Konfiguration der simulierte SHARP w\x84hlen (Speicher " +
         std::string(SimMemFile) + ").";
}

// The settings the application holds now.
TKomConfig SettingsOf(const MApp& app) {
  // Starting from a copy of Settings carries the fields that are not link settings along, so
  // saving the port does not drop the print command or the text encoding. In the copy an invalid
  // KomLPT becomes StdLPT and a KomTOut of 0 becomes StdTOut; the application's own members stay
  // as they are.
  TKomConfig c = app.Settings;
  c.Port = ValidKomPort(app.KomLPT) ? app.KomLPT : StdLPT;
  c.TimeOut = app.KomTOut != 0 ? app.KomTOut : StdTOut;
  return c;
}

}  // namespace

bool MApp::HandleLinkCommand(std::uint16_t command) {
  switch (command) {
    case cmSharpInit:
      InitSharp();
      return true;
    case cmSharpDone:
      CloseSharp();
      return true;
    case cmSharpBASICLoad:
      LoadFile();
      return true;
    case cmImport:
      ImportFile();
      return true;
    case cmTapeLoad:
      LoadTape();
      return true;
    case cmTapeRecord:
      RecordTape();
      return true;
    default:
      return false;
  }
}

// With a link already open this returns at once. When opening fails, PSharp stays null and the
// commands keep their state, so cmSharpInit can be chosen again.
void MApp::InitSharp() {
  if (PSharp) return;
  std::unique_ptr<lnk::TSharpK> link;
  if (KomLPT == KomSimPort) {
    link = lnk::OpenSimLink(std::string(SimMemFile), KomTOut, &LinkBox());
  } else {
    std::string why;
    auto port = lnk::OpenPrinterPort(KomLPT, &why, PortPaths);
    if (!port) {
      // The reason names a device and a file: room for a few long lines.
      DialogHost().MessageBoxRect(tv::TRect(4, 5, 76, 18), PortRefusedText(why), bkError, bbOK);
      return;
    }
    link = std::make_unique<lnk::TSharpK>(std::move(port), KomTOut, &LinkBox());
  }
  if (!link) return;
  link->AutoTerm = false;
  PSharp = std::move(link);
  // The name is taken at opening: a port chosen later in ConfigKommunikation changes KomLPT, but
  // the note goes on naming the link that is open.
  linkName_ = KomPortName(KomLPT);
  UpdateNote();
  tv::TCommandSet on{cmSharpDone, cmSharpBASICLoad};
  if (AnzWnOpen != 0) on += cmSharpBASICSend;
  EnableCommands(on);
  DisableCommand(cmSharpInit);
}

void MApp::CloseSharp() {
  if (!PSharp) return;
  // In Turbo Vision a leading \x03 centres the line. The literal is split before "beenden" because
  // a hex escape swallows the hex digits that follow it, here b, e and e.
  const std::uint16_t r = DialogHost().MessageBox(
      "\x03Kommunikationsprogramm im SHARP\r\x03"
      "beenden?",
      bkConfirmation, bbYes | bbNo);
  // The question does not stop the closing: after No, or a box left without an answer, DoneSharp
  // still runs and AutoTerm just keeps the false that InitSharp gave it.
  if (r == cmYes) PSharp->AutoTerm = true;
  DoneSharp();
}

void MApp::DoneSharp() {
  PSharp.reset();
  // UpdateNote builds its text from linkName_, so the name has to be cleared before the call or
  // the note would still show the link.
  linkName_.clear();
  UpdateNote();
  DisableCommands({cmSharpSend, cmSharpRecv, cmSharpDone, cmSharpBASICLoad, cmSharpBASICSend});
  EnableCommand(cmSharpInit);
}

void MApp::LoadFile() {
  if (!PSharp || !DeskTop) return;
  auto* w = new TBasicWindow(GetTileRect(), NextName(), GetNewWnNumber());
  {
    // The inner block takes the info box down before OpenWindow runs. The window is opened
    // whatever the transfer gave.
    TInfoBoxShown info("LoadInfoBox");
    w->Editor->GetBasicPrg(PSharp.get());
  }
  OpenWindow(w);
}

void MApp::ConfigKommunikation() {
  std::array<std::uint8_t, KomConfRecSize> rec{};
  EncodeKomConfRec(SettingsOf(*this), rec.data());
  if (DialogHost().ExecResDialog("KommConf", rec.data()) != cmOK) return;
  // The decoder starts from the current settings, so whatever the dialog record does not carry
  // goes back into the file unchanged.
  TKomConfig c = SettingsOf(*this);
  if (!DecodeKomConfRec(rec.data(), c)) return;
  // Set before the file is written, so the new values hold for this run even when the write fails.
  // InitSharp reads them at the next opening; a link already open is not reopened.
  KomLPT = c.Port;
  KomTOut = c.TimeOut;
  std::string why;
  if (!SaveKomConfig(std::string(ConfigDat), c, &why))
    DialogHost().MessageBox(
        "\x03" + std::string(ConfigDat) + " konnte nicht geschrieben werden:\r\x03" + GermanReason(why), bkError, bbOK);
}

void MApp::ReadConfig() {
  const TKomConfig c = ReadKomConfig(std::string(ConfigDat));
  KomLPT = c.Port;
  KomTOut = c.TimeOut;
  Settings = c;
}

void MApp::ConfigTextFiles() {
  std::array<std::uint8_t, TextConfRecSize> rec{};
  EncodeTextConfRec(Settings.Text, rec.data());
  if (DialogHost().ExecResDialog("Textdateien", rec.data()) != cmOK) return;
  Settings.Text = DecodeTextConfRec(rec.data());
  std::string why;
  if (!SaveKomConfig(std::string(ConfigDat), SettingsOf(*this), &why))
    DialogHost().MessageBox("\x03" + std::string(ConfigDat) + " konnte nicht geschrieben werden:\r\x03" + why, bkError,
                            bbOK);
}

void MApp::SaveConfig() {
  // Written only when it would change: leaving the program does not put a
  // settings file into every directory it was started in.
  TKomConfig c = SettingsOf(*this);
  // The program never changes the printing settings: a user's change to
  // them while it ran is not undone.
  const TKomConfig onDisk = ReadKomConfig(std::string(ConfigDat));
  c.Print = onDisk.Print;
  c.PrintTimeOut = onDisk.PrintTimeOut;
  if (onDisk != c) SaveKomConfig(std::string(ConfigDat), c);
}

void MApp::ImportFile() {
  if (!DeskTop) return;
  std::string path = "*.ASC";
  const std::uint16_t r = DialogHost().FileDialog("*.ASC", "Import text", "~N~ame", fbOpen, path);
  if (r != cmFileOpen && r != cmOK) return;
  const std::string full = sys::FExpand(path);
  // With no slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is taken.
  // "/tmp/A.ASC" has its last slash at 4, so the cut at 5 leaves "A.ASC".
  const std::string bare = full.substr(full.find_last_of('/') + 1);
  model::TImportResult res = model::ImportTextFile(full);
  // Two failures are told apart: an unreadable file has one reason for a plain box, a refused text
  // has rows for the list box. Neither has created a window or used up a generated name yet.
  if (res.ReadFailed) {
    DialogHost().MessageBox("\x03" + bare + " kann nicht gelesen werden:\r\x03" + res.ReadError, bkError, bbOK);
    return;
  }
  if (!res.Prg) {
    DialogHost().ListBox(ImportRefusedHeading(bare), ImportRefusedRows(res.Refused, res.RefusedCount),
                         ImportRefusedFooting(), bkError, bbOK);
    return;
  }
  auto* w = new TBasicWindow(GetTileRect(), NextName(), GetNewWnNumber());
  // Undo takes the window back to the program it started with.
  w->Editor->RecordChange([&] { w->Editor->Prg = std::move(res.Prg); });
  w->Editor->Modified = true;  // not saved anywhere yet
  // The new program has its own row count and width, so the scroll limits are set again before the
  // window is shown. res.Prg was moved away above and must not be read here.
  w->Editor->RowsChanged(w->Editor->Prg->GetAnzLine());
  OpenWindow(w);
  if (!res.NotEditable.empty())
    DialogHost().MessageBox(ImportNotEditableText(bare, res.NotEditable), bkInformation, bbOK);
}

std::uint16_t MApp::ExecResDialogTitled(std::string_view key, const std::string& title, void* data) {
  if (!ResFile) return cmNoDialog;
  // HelpContextNow takes the last noted key, so F1 inside the dialog finds help for it. The scope
  // object removes the key on each return path below.
  TDialogKeyScope running(*this, key);
  auto d = ResFile->GetAs<tv::TDialog>(key);
  if (!d) return ExecResDialog(key, data);
  d->Title = title;
  tv::TDialog* p = d.release();
  if (!ValidView(p)) return cmCancel;
  // A loaded dialog can name a Current view that lacks sfSelected. Turbo Vision ignores the
  // selection of a view that is already current, so Current is cleared first and Select then does
  // its full work.
  if (p->Current && !p->Current->GetState(tv::sfSelected)) {
    tv::TView* c = p->Current;
    p->Current = nullptr;
    c->Select();
  }
  if (data) p->SetData(data);
  const std::uint16_t c = DeskTop ? DeskTop->ExecView(p) : ExecView(p);
  // The caller's record is written after cmOK alone; any other end leaves it as it was passed in.
  // The dialog must still exist here, so it is deleted afterwards.
  if (c == cmOK && data) p->GetData(data);
  delete p;
  return c;
}

}  // namespace ui
