// Program files, the text export and printing.
#include <filesystem>

#include "model/constants.h"
#include "model/program_file.h"
#include "support/app_fixture.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

// Drives program windows through saving, opening, text export and printing, with scripted answers
// in place of the file dialog and the message boxes. A test queues a result command and path in
// FileAnswers, and where a question will come also a reply in BoxAnswers, before it triggers the
// action. Afterwards FileProposals, Boxes and Printed show what was asked, told or sent, and
// ReadFile shows what reached the disk. Start has to run before a window is made or a file is
// opened, and answers are queued through the host that Script sets up.
class Files : public AppTest {
 protected:
  ui::TBasicEdit* Open() {
    Start();
    ui::TBasicEdit* e = NewWindow();
    Script();
    return e;
  }
  // Goes through HandleEvent, so the editor's own mapping from command to save method is tested
  // along with the saving.
  void Command(ui::TBasicEdit* e, std::uint16_t cmd) {
    tv::TEvent ev = tv::TEvent::Command(cmd);
    e->HandleEvent(ev);
  }
};

// The length has to be given: the fourth byte is zero, and a string built from the bare literal
// would stop there with 3 of the 19 bytes.
const std::string EmptyProgramFile("\xE9\x03\x01\x00\x05\x00\x0A\x00\xEA\x03\x00\x00\xE8\x03\xFC\x3F\x00\x00\x82", 19);

TEST_F(Files, SavingANewProgramAsksForANameAndRetitles) {
  ui::TBasicEdit* e = Open();
  e->Modified = true;
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/PROG.SBS"});
  Command(e, ui::cmSave);
  // The provisional name is not offered; a window that was never saved proposes the bare pattern.
  EXPECT_EQ(host->FileProposals, std::vector<std::string>{"*.SBS"});
  EXPECT_EQ(ReadFile("PROG.SBS"), EmptyProgramFile);
  EXPECT_FALSE(e->Modified);
  // The answer was a full path, but name and title show its last part alone.
  EXPECT_EQ(e->Name, "PROG.SBS");
  EXPECT_EQ(ActiveWindow()->Title, "PROG.SBS");
  // Now it has a name: F2 saves without asking.
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  Command(e, ui::cmSave);
  // Still the one proposal from the first save, so the second went to the remembered path without
  // a dialog.
  EXPECT_EQ(host->FileProposals.size(), 1u);
  EXPECT_EQ(model::ProgramFromBytes(ReadFile("PROG.SBS"))->GetAnzLine(), 1);
}

TEST_F(Files, CancelledSaveAsWritesNothing) {
  ui::TBasicEdit* e = Open();
  host->FileAnswers.push_back({tv::cmCancel, ""});
  Command(e, ui::cmSaveAs);
  // The test never sets Modified itself: it relies on an unsaved new window counting as modified
  // and checks that cancelling does not clear it.
  EXPECT_TRUE(e->Modified);
  EXPECT_EQ(e->Name, "NONAME00.SBS");
  EXPECT_FALSE(std::filesystem::exists("NONAME00.SBS"));
}

TEST_F(Files, FailedSaveIsShownAndKeepsTheWindowModified) {
  ui::TBasicEdit* e = Open();
  // The dialog is confirmed but the directory does not exist, so the failure comes from the
  // writing. Modified must survive it, or the window could be closed with the work lost.
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/no/such/dir/P.SBS"});
  Command(e, ui::cmSaveAs);
  EXPECT_TRUE(e->Modified);
  // ASSERT rather than EXPECT, because the next line indexes Boxes[0], which must not run on an
  // empty vector.
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("P.SBS konnte nicht gespeichert werden"), std::string::npos);
}

TEST_F(Files, NewWindowLoadsTheFileOfItsName) {
  Start();
  auto prg = std::make_unique<model::TBasicProgram>();
  prg->Area(0)->InsLine(Line("10 A=1"));
  prg->Insert(new model::TLineCollection());
  prg->Area(1)->InsLine(Line("5 B=1"));
  prg->BasisAdr = 0x9000;
  // The file has to be on disk before NewWindow, which takes NONAME00.SBS as its name and loads
  // what it finds there.
  WriteFile("NONAME00.SBS", model::ProgramFileBytes(*prg));
  ui::TBasicEdit* e = NewWindow();
  EXPECT_EQ(e->Prg->Count(), 2);
  // GetAnzLine counts the separator between merge areas as a row: 1 line + 1 separator + 1 line =
  // 3. The view's Limit.Y must agree with it.
  EXPECT_EQ(e->Prg->GetAnzLine(), 3);
  EXPECT_EQ(e->Prg->BasisAdr, 0x9000);
  EXPECT_EQ(e->Limit.Y, 3);
}

TEST_F(Files, UnreadableFileGivesAnEmptyProgram) {
  Start();
  // Keeps 11 of the 19 bytes, a program file cut off in the middle.
  WriteFile("NONAME00.SBS", EmptyProgramFile.substr(0, 11));
  ui::TBasicEdit* e = NewWindow();
  EXPECT_EQ(e->Prg->GetAnzLine(), 0);
  // Even an empty program has one merge area, which is why other tests use Area(0) without
  // inserting it first.
  EXPECT_EQ(e->Prg->Count(), 1);
}

TEST_F(Files, OpenReadsTheChosenFileWhereverItLies) {
  Start();
  std::filesystem::create_directories("sub");
  auto prg = std::make_unique<model::TBasicProgram>();
  prg->Area(0)->InsLine(Line("10 A=1"));
  WriteFile("sub/P.SBS", model::ProgramFileBytes(*prg));
  auto& h = Script();
  // The open dialog reports its choice as cmFileOpen, where the save dialogs answer cmOK.
  h.FileAnswers.push_back({tv::cmFileOpen, Dir() + "/sub/P.SBS"});
  app->OpenFile();
  ASSERT_NE(ActiveWindow(), nullptr);
  EXPECT_EQ(ActiveWindow()->Title, "P.SBS");
  EXPECT_EQ(ActiveWindow()->Editor->Prg->GetAnzLine(), 1);
  // And it is saved back there, not into the current directory.
  ActiveWindow()->Editor->SavePrg();
  // The title holds just P.SBS, so this shows that saving goes by the full path kept from opening
  // and not by the name on display.
  EXPECT_FALSE(std::filesystem::exists("P.SBS"));
  // Opening a named file must not use up a NONAME number.
  EXPECT_EQ(app->NoNameC, 0);
}

// A file that is there but holds no program is not opened as an empty one:
// the next F2 would write a program over it.
TEST_F(Files, OpenRefusesAnExistingFileThatIsNoProgram) {
  Start();
  WriteFile("T.ASC", "10:A=1\r\n\r\n");
  auto& h = Script();
  h.FileAnswers.push_back({tv::cmFileOpen, Dir() + "/T.ASC"});
  app->OpenFile();
  EXPECT_EQ(ActiveWindow(), nullptr);
  ASSERT_EQ(h.Boxes.size(), 1u);
  EXPECT_NE(h.Boxes[0].find("T.ASC"), std::string::npos);
  // The refused file must come through byte for byte.
  EXPECT_EQ(ReadFile("T.ASC"), "10:A=1\r\n\r\n");
  // A name not yet on disk still opens a new, empty program.
  h.FileAnswers.push_back({tv::cmFileOpen, Dir() + "/NEW.SBS"});
  app->OpenFile();
  ASSERT_NE(ActiveWindow(), nullptr);
  EXPECT_EQ(ActiveWindow()->Title, "NEW.SBS");
}

TEST_F(Files, ClipboardSavedUnderANameKeepsItsTitle) {
  Start();
  // The clipboard is a global line collection; it is filled before ShowClip opens the window on
  // it.
  ui::ClipBoard = new model::TLineCollection();
  ui::ClipBoard->InsLine(Line("10 A=1"));
  app->ShowClip();
  auto& h = Script();
  h.FileAnswers.push_back({tv::cmOK, Dir() + "/CLIP.SBS"});
  EXPECT_TRUE(ActiveWindow()->Editor->SavePrgAs());
  // For an ordinary program a successful save as renames the window; the clipboard window writes
  // the file and stays "Clipboard".
  EXPECT_EQ(ActiveWindow()->Title, "Clipboard");
  EXPECT_EQ(ActiveWindow()->Editor->Name, "Clipboard");
  EXPECT_EQ(model::ProgramFromBytes(ReadFile("CLIP.SBS"))->GetAnzLine(), 1);
}

TEST_F(Files, ExportWritesEveryRowAndOneEmptyLine) {
  ui::TBasicEdit* e = Open();
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/E.ASC"});
  e->SaveAsASCII();
  EXPECT_EQ(host->FileProposals.back(), "NONAME00.ASC");
  // A program without lines still exports the closing empty line.
  EXPECT_EQ(ReadFile("E.ASC"), "\r\n");
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  e->Prg->Insert(new model::TLineCollection());
  e->Prg->Area(1)->InsLine(Line("5 B=1"));
  e->Prg->Area(1)->InsLine(Line("6 C=1"));
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/F.ASC"});
  e->SaveAsASCII();
  // Rows end in CR LF, a colon follows the line number, and the area separator is written as
  // model::MergeLine. The last CR LF pair is the closing empty line.
  EXPECT_EQ(ReadFile("F.ASC"), "10:A=1\r\n" + std::string(model::MergeLine) + "\r\n5:B=1\r\n6:C=1\r\n\r\n");
}

TEST_F(Files, ClipboardExportProposal) {
  Start();
  app->ShowClip();
  auto& h = Script();
  ActiveWindow()->Editor->SaveAsASCII();
  // The proposal is a fixed short name here, not one derived from the title "Clipboard".
  EXPECT_EQ(h.FileProposals.back(), "Clipb.ASC");
}

TEST_F(Files, OverwriteQuestion) {
  ui::TBasicEdit* e = Open();
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  const std::uint16_t answers[] = {tv::cmNo, tv::cmCancel, tv::cmYes};
  for (std::uint16_t a : answers) {
    // Written anew in each round, so that a result cannot stem from the round before.
    WriteFile("OLD.ASC", "old");
    host->FileAnswers.push_back({tv::cmOK, Dir() + "/OLD.ASC"});
    host->BoxAnswers.push_back(a);
    e->SaveAsASCII();
    // The literal is split after \x9A because a hex escape takes in all hex digits that follow,
    // and the b and e of "berschreiben" are such digits.
    EXPECT_EQ(host->Boxes.back(),
              "OLD.ASC existiert bereits!\r\n\x9A"
              "berschreiben?");
    // No and Cancel both leave the old content; Yes alone replaces it.
    EXPECT_EQ(ReadFile("OLD.ASC"), a == tv::cmYes ? "10:A=1\r\n\r\n" : "old") << a;
  }
}

// Save as under the name of another program's file asks first, as the
// export does; its own file is saved over without a question.
TEST_F(Files, SaveAsOverAnotherFileAsks) {
  ui::TBasicEdit* e = Open();
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  WriteFile("OLD.SBS", "old");
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/OLD.SBS"});
  host->BoxAnswers.push_back(tv::cmNo);
  EXPECT_FALSE(e->SavePrgAs());
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_EQ(host->Boxes.back(),
            "OLD.SBS existiert bereits!\r\n\x9A"
            "berschreiben?");
  EXPECT_EQ(ReadFile("OLD.SBS"), "old");
  EXPECT_EQ(e->Name, "NONAME00.SBS");

  host->FileAnswers.push_back({tv::cmOK, Dir() + "/OLD.SBS"});
  host->BoxAnswers.push_back(tv::cmYes);
  EXPECT_TRUE(e->SavePrgAs());
  EXPECT_EQ(e->Name, "OLD.SBS");
  EXPECT_NE(ReadFile("OLD.SBS"), "old");

  // No box answer is queued this time: the window now owns OLD.SBS, and the box count stays at the
  // two questions asked before.
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/OLD.SBS"});
  EXPECT_TRUE(e->SavePrgAs());
  EXPECT_EQ(host->Boxes.size(), 2u);
}

TEST_F(Files, ExportThatCannotBeWrittenIsShown) {
  ui::TBasicEdit* e = Open();
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/missing/E.ASC"});
  e->SaveAsASCII();
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("E.ASC konnte nicht geschrieben werden"), std::string::npos);
}

TEST_F(Files, PrintingSendsTheExportText) {
  ui::TBasicEdit* e = Open();
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  e->PrintBasicPrg();
  EXPECT_EQ(host->Printed, std::vector<std::string>{"10:A=1\r\n\r\n"});
  EXPECT_TRUE(host->Boxes.empty());
}

TEST_F(Files, PrintFailuresAreShown) {
  ui::TBasicEdit* e = Open();
  // Makes the host run the configured print command instead of recording the text in Printed.
  host->RealPrint = true;
  const char* commands[] = {"/nonexistent/lp", "false", ""};
  for (const char* c : commands) {
    app->Settings.Print = c;
    // Emptied per round, so that the count of one below belongs to this command alone.
    host->Boxes.clear();
    e->PrintBasicPrg();
    app->WaitForPrints();  // the print runs in the background
    ASSERT_EQ(host->Boxes.size(), 1u) << c;
    EXPECT_NE(host->Boxes[0].find("Drucken fehlgeschlagen"), std::string::npos);
  }
}

TEST_F(Files, PrintCommandGetsTheTextOnItsInput) {
  ui::TBasicEdit* e = Open();
  host->RealPrint = true;
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  // tee copies its standard input to the named file, so the file shows exactly what the print
  // command was fed.
  app->Settings.Print = "tee " + Dir() + "/printed";
  e->PrintBasicPrg();
  // Without the wait the file might be read before the background print has written it, and a late
  // error box would be missed.
  app->WaitForPrints();
  EXPECT_TRUE(host->Boxes.empty());
  EXPECT_EQ(ReadFile("printed"), "10:A=1\r\n\r\n");
}

}  // namespace
}  // namespace uitest
