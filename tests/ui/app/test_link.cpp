// The link commands on the headless application with the stepped simulated
// pocket computer: opening with the command rules, upload, the close
// question, download into a new window, the error boxes, and a port that
// cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "link/sim_link.h"
#include "model/program_file.h"
#include "res/resources.h"
#include "support/app_programs.h"
#include "sys/files.h"
#include "tv/views/desktop.h"
#include "ui/app/globals.h"
#include "ui/app/kom_config.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;
using tv::TView;

// Notes what the link looked like when it was closed.
class TSpyApp : public ui::MApp {
 public:
  using MApp::MApp;
  // AutoTerm is noted before the base method runs, because closing the link leaves PSharp null. A
  // call without a link notes nothing.
  void DoneSharp() override {
    if (PSharp) ClosedWithAutoTerm.push_back(PSharp->AutoTerm);
    MApp::DoneSharp();
  }
  std::vector<bool> ClosedWithAutoTerm;
};

// Builds the application itself instead of calling Start, so that TSpyApp runs in it. Tests set
// the port or the time-out factor before the link is opened, and a later Open sets the bell hook
// anew, since the hook sits on the link object.
class Link : public uitest::AppTest {
 protected:
  TSpyApp* Spy = nullptr;
  std::unique_ptr<uitest::TScriptedHost> Host;
  int Bells = 0;
  // 25 rows are added at each counted bell; those of earlier bells stay in front.
  std::vector<std::string> ScreenAtBell;

  void SetUp() override {
    AppTest::SetUp();
    ui::ResetWindowState();
    const std::string resDir = Dir() + "/bin/";
    std::filesystem::create_directories(resDir);
    ui::MApp::RegisterTyps();
    auto file = tv::TResourceFile::Create(resDir + "Kobalin.RES");
    ASSERT_TRUE(res::BuildResources(*file));
    // Closes the resource file before the application is made with the same directory.
    file.reset();
    auto d = std::make_unique<tv::THeadlessDriver>(80, 25);
    // drv and Spy are plain pointers taken before the moves; they own nothing and must not be used
    // once the application is gone.
    drv = d.get();
    auto a = std::make_unique<TSpyApp>(std::move(d), resDir);
    Spy = a.get();
    app = std::move(a);
    app->SetStopWhenIdle(true);
    Host = std::make_unique<uitest::TScriptedHost>(app.get());
    ui::SetDialogHost(Host.get());
    app->KomLPT = ui::KomSimPort;
  }
  void TearDown() override {
    // The application becomes the dialog host again before the scripted one is freed, and Host
    // goes last, so that no call in the base teardown meets a dead object.
    ui::SetDialogHost(app.get());
    AppTest::TearDown();
    Host.reset();
  }
  void Open() {
    app->InitSharp();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(app->PSharp);
    app->PSharp->BellHook = [this] {
      ++Bells;
      for (int y = 0; y < 25; ++y) ScreenAtBell.push_back(drv->Text(y));
    };
  }
  // Needs an open link, and one to the simulated machine: with another kind the cast throws
  // std::bad_cast.
  lnk::TSimSharp& Peer() { return dynamic_cast<lnk::TSimSharpK&>(*app->PSharp).Peer(); }
  bool ScreenHadAtBell(const std::string& s) const {
    for (const auto& row : ScreenAtBell)
      if (row.find(s) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Link, OpeningFollowsTheCommandRules) {
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpInit));
  Open();
  EXPECT_FALSE(TView::CommandEnabled(ui::cmSharpInit));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpDone));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpBASICLoad));
  EXPECT_FALSE(TView::CommandEnabled(ui::cmSharpBASICSend));  // no window yet
  EXPECT_FALSE(app->PSharp->AutoTerm);
  ui::TBasicEdit* e = NewWindow();
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpBASICSend));
  // Deletes the window directly, without Close; the upload command must go off with the last
  // window all the same.
  delete e->Owner;
  EXPECT_FALSE(TView::CommandEnabled(ui::cmSharpBASICSend));
  NewWindow();
  Host->BoxAnswers.push_back(tv::cmNo);
  app->CloseSharp();
  EXPECT_EQ(app->PSharp, nullptr);
  for (std::uint16_t c :
       {ui::cmSharpDone, ui::cmSharpBASICLoad, ui::cmSharpBASICSend, ui::cmSharpSend, ui::cmSharpRecv})
    EXPECT_FALSE(TView::CommandEnabled(c)) << c;
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpInit));
}

TEST_F(Link, WindowOpenBeforeTheLinkEnablesUploadOnOpening) {
  NewWindow();
  EXPECT_FALSE(TView::CommandEnabled(ui::cmSharpBASICSend));
  Open();
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpBASICSend));
}

TEST_F(Link, CloseQuestionYesEndsTheResidentProgramNoDoesNot) {
  Open();
  Host->BoxAnswers.push_back(tv::cmNo);
  app->CloseSharp();
  ASSERT_EQ(Host->Boxes.size(), 1u);
  EXPECT_EQ(Host->Boxes[0],
            "\x03Kommunikationsprogramm im SHARP\r\x03"
            "beenden?");
  Open();
  Host->BoxAnswers.push_back(tv::cmYes);
  app->CloseSharp();
  EXPECT_EQ(Spy->ClosedWithAutoTerm, (std::vector<bool>{false, true}));
}

TEST_F(Link, UploadThenDownloadGivesTheSameProgram) {
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 PRINT \"HALLO\"", "20 GOTO 10"}, {"5 END"}});
  Open();
  tv::Message(e, tv::evCommand, ui::cmSharpBASICSend, nullptr);
  EXPECT_EQ(Bells, 1);
  EXPECT_TRUE(ScreenHadAtBell("geschrieben"));  // the info box stood during the transfer
  EXPECT_FALSE(e->Modified);
  // The program's start address as the upload left it in the machine's memory, equal to the base
  // address of a new program.
  const std::uint16_t start = Peer().Word(0xFF01);
  EXPECT_EQ(start, 0x8200);
  Host->BoxAnswers.push_back(tv::cmYes);
  app->CloseSharp();  // the memory file keeps what was written
  EXPECT_TRUE(std::filesystem::exists(std::string(ui::SimMemFile)));
  // The new link starts from the memory file, so the download below reads what the upload left on
  // disk.
  Open();
  const int before = app->DeskTop->SubViewCount();
  tv::Message(app.get(), tv::evCommand, ui::cmSharpBASICLoad, nullptr);
  EXPECT_EQ(app->DeskTop->SubViewCount(), before + 1);
  EXPECT_EQ(Bells, 2);
  EXPECT_TRUE(ScreenHadAtBell("gelesen"));
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Editor, e);
  EXPECT_EQ(Rows(*w->Editor), Rows(*e));
  EXPECT_TRUE(w->Editor->Modified);
  EXPECT_EQ(w->Editor->Limit.Y, 4);
  EXPECT_TRUE(Host->Boxes.size() == 1);  // only the close question
}

TEST_F(Link, UploadIsInTheMemoryFileWhenTheBellSounds) {
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 PRINT \"HALLO\"", "20 GOTO 10"}});
  Open();
  std::string memAtBell;
  // Takes the place of the counting hook from Open, so Bells is not used here. A file that cannot
  // be read gives an empty text, which the size check catches.
  app->PSharp->BellHook = [&] { memAtBell = sys::ReadWholeFile(std::string(ui::SimMemFile)).value_or(""); };
  tv::Message(e, tv::evCommand, ui::cmSharpBASICSend, nullptr);
  // The link is still open: a hang-up now would lose nothing.
  ASSERT_EQ(memAtBell.size(), 65536u);
  const lnk::TSimSharp& peer = Peer();
  EXPECT_EQ(memAtBell, std::string(peer.Memory().begin(), peer.Memory().end()));
  // 0x8200 with its low byte first. The length 2 is needed because the text begins with a zero
  // byte, at which a plain literal would end.
  EXPECT_EQ(memAtBell.substr(0xFF01, 2), std::string("\x00\x82", 2));
  Host->BoxAnswers.push_back(tv::cmNo);
  app->CloseSharp();
}

TEST_F(Link, DownloadOfAnEmptyMachineGivesAnEmptyUnmodifiedWindow) {
  Open();
  app->LoadFile();
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Editor->Prg->GetAnzLine(), 0);
  EXPECT_FALSE(w->Editor->Modified);
  EXPECT_EQ(Bells, 0);
  EXPECT_EQ(app->DeskTop->SubViewCount(), 2);  // background and the window: the info box is gone
}

TEST_F(Link, SilentMachineGivesTheErrorBoxInTheFixedRectangleAndAnEmptyWindow) {
  app->KomTOut = 1;
  Open();
  // The peer falls silent from the very start, so the download has to end by the time-out.
  Peer().Faults.StopAfterEdges = 0;
  app->LoadFile();
  ASSERT_EQ(Host->Boxes.size(), 1u);
  EXPECT_NE(Host->Boxes[0].find("Ein Fehler ist beim"), std::string::npos);
  ASSERT_EQ(Host->BoxRects.size(), 1u);
  EXPECT_EQ(Host->BoxRects[0], tv::TRect(17, 6, 62, 17));
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Editor->Prg->GetAnzLine(), 0);
  EXPECT_FALSE(w->Editor->Modified);
}

TEST_F(Link, PortThatCannotBeOpenedIsToldAndTheApplicationGoesOn) {
  app->KomLPT = 1;
  // Directories that do not exist keep the real ports of the test machine out, so opening fails
  // everywhere alike.
  app->PortPaths.DevDir = Dir() + "/nodev";
  app->PortPaths.ProcDir = Dir() + "/noproc";
  app->InitSharp();
  EXPECT_EQ(app->PSharp, nullptr);
  ASSERT_EQ(Host->Boxes.size(), 1u);
  EXPECT_NE(Host->Boxes[0].find("LPT1"), std::string::npos);
  EXPECT_NE(Host->Boxes[0].find("simulierte SHARP"), std::string::npos);
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpInit));
  EXPECT_FALSE(TView::CommandEnabled(ui::cmSharpDone));
}

TEST_F(Link, DamagedMemoryFileIsRefusedInTheBox) {
  WriteFile(std::string(ui::SimMemFile), "too short");
  app->InitSharp();
  EXPECT_EQ(app->PSharp, nullptr);
  EXPECT_EQ(Host->Boxes.size(), 1u);
  // A refusal must leave the file as it was, or the user's data would be lost.
  EXPECT_EQ(ReadFile(std::string(ui::SimMemFile)), "too short");
}

TEST_F(Link, SettingsDialogEditsPortAndFactorAndKeepsThemInTheFile) {
  std::vector<std::uint8_t> seen;
  Host->Dialogs = [&](std::string_view key, void* data) -> std::uint16_t {
    if (key != "KommConf") return tv::cmCancel;
    auto* b = static_cast<std::uint8_t*>(data);
    seen.assign(b, b + ui::KomConfRecSize);
    b[0] = 1;  // LPT2
    // Only the low byte is written; the high byte b[3] is still 0 from the factor 10, so the
    // result is 25.
    b[2] = 25;
    return tv::cmOK;
  };
  app->ConfigKommunikation();
  EXPECT_EQ(seen, (std::vector<std::uint8_t>{3, 0, 10, 0}));
  EXPECT_EQ(app->KomLPT, 2);
  EXPECT_EQ(app->KomTOut, 25);
  // OK writes the file at once, without waiting for the program's end.
  EXPECT_EQ(ui::ReadKomConfig(std::string(ui::ConfigDat)), (ui::TKomConfig{2, 25}));
  app->ReadConfig();
  EXPECT_EQ(app->KomLPT, 2);
}

TEST_F(Link, ResourceSettingsDialogCarriesPortAndFactor) {
  auto d = ui::ResFile->GetAs<tv::TView>("KommConf");
  ASSERT_TRUE(d);
  // The dialog's data moves as raw bytes in and out of a record of this size; a larger dialog
  // would run past its end.
  EXPECT_EQ(d->DataSize(), ui::KomConfRecSize);
}

}  // namespace

namespace {

TEST_F(Link, ADownloadIntoTheWindowIsOneStepOfItsHistory) {
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 PRINT \"HALLO\"", "20 GOTO 10"}});
  Open();
  tv::Message(e, tv::evCommand, ui::cmSharpBASICSend, nullptr);
  tv::Message(app.get(), tv::evCommand, ui::cmSharpBASICLoad, nullptr);
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w->Editor, e);
  ASSERT_EQ(Rows(*w->Editor), Rows(*e));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmUndo));
  // One undo takes both downloaded lines away; a step for each line would leave one standing.
  tv::Message(w->Editor, tv::evCommand, ui::cmUndo, nullptr);
  EXPECT_EQ(w->Editor->Prg->GetAnzLine(), 0);
  EXPECT_FALSE(w->Editor->Modified);  // back to the window as it was opened
  tv::Message(w->Editor, tv::evCommand, ui::cmRedo, nullptr);
  EXPECT_EQ(Rows(*w->Editor), Rows(*e));
  EXPECT_TRUE(w->Editor->Modified);
}

}  // namespace
