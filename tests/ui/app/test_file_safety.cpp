// What keeps the user's programs from being lost or overwritten: the
// question before a save over a file that changed on disk or is read-only,
// one window per file, emergency copies when the program is made to end,
// and the offer of such a copy when its file is opened again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "model/program_file.h"
#include "support/app_fixture.h"
#include "tv/views/desktop.h"
#include "ui/app/emergency_save.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

// Expected file contents are built here by running source lines through the model's own file
// writer, so the tests compare whole files byte for byte. The tests open programs through the open
// command, change the model or the file behind the window, save by command and then look at boxes,
// disk and the Modified flag together. Emergency copies are followed from an injected end event to
// the later offer to load them. Box and file answers must be queued before the action that asks
// for them.
std::string ProgramBytes(std::initializer_list<const char*> lines) {
  model::TBasicProgram prg;
  for (const char* l : lines) prg.Area(0)->InsLine(Line(l));
  return model::ProgramFileBytes(prg);
}

class FileSafety : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    Script();
  }
  // Opens a file through the open command, as the user would.
  ui::TBasicEdit* OpenFile(const std::string& name) {
    // The queued answer stands for the user's choice in the file dialog that OpenFile shows next.
    host->FileAnswers.push_back({tv::cmFileOpen, Dir() + "/" + name});
    app->OpenFile();
    // If the file is already shown, the active window is the existing one, so the same editor
    // comes back.
    return ActiveWindow() ? ActiveWindow()->Editor : nullptr;
  }
  void Command(ui::TBasicEdit* e, std::uint16_t cmd) {
    tv::TEvent ev = tv::TEvent::Command(cmd);
    e->HandleEvent(ev);
  }
  int Windows() const { return app->DeskTop->SubViewCount() - 1; }  // without the background
};

// \x84 is the a with umlaut in code page 437.
const std::string ChangedQuestion = "P.SBS wurde inzwischen ver\x84ndert. Trotzdem speichern?";

TEST_F(FileSafety, ASaveOverAFileChangedOnDiskAsksFirst) {
  struct {
    const char* what;
    // Changes the file behind the open window. The first case removes it, and the loop then writes
    // a different program under the name; the second leaves the bytes alone and only moves the
    // modification time.
    std::function<void(const std::string&)> change;
  } cases[] = {
      {"replaced by another program", [](const std::string& p) { std::filesystem::remove(p); }},
      {"written in place, same size",
       [](const std::string& p) {
         // The access time is left alone and the modification time is set five seconds ahead, so
         // that it differs from the one seen at opening however coarse the file system's clock is.
         const struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
         ::utimensat(AT_FDCWD, p.c_str(), later, 0);
       }},
  };
  for (const auto& c : cases) {
    WriteFile("P.SBS", ProgramBytes({"10 A=1"}));
    ui::TBasicEdit* e = OpenFile("P.SBS");
    ASSERT_NE(e, nullptr);
    e->Prg->Area(0)->InsLine(Line("20 B=2"));
    e->Modified = true;
    // Another window or program saves its own version meanwhile.
    c.change(Dir() + "/P.SBS");
    const std::string theirs = ProgramBytes({"10 A=1", "30 C=3", "40 D=4"});
    // Only the removed file is written anew; in the other case the file must keep its changed
    // time.
    if (!std::filesystem::exists("P.SBS")) WriteFile("P.SBS", theirs);
    // Taken after the change, so that the No answer can be checked against what the other side
    // left there.
    const std::string onDisk = ReadFile("P.SBS");

    host->Boxes.clear();
    host->BoxAnswers.push_back(tv::cmNo);
    Command(e, ui::cmSave);
    ASSERT_EQ(host->Boxes, std::vector<std::string>{ChangedQuestion}) << c.what;
    EXPECT_EQ(ReadFile("P.SBS"), onDisk) << c.what;
    EXPECT_TRUE(e->Modified) << c.what;

    host->BoxAnswers.push_back(tv::cmYes);
    Command(e, ui::cmSave);
    EXPECT_EQ(ReadFile("P.SBS"), model::ProgramFileBytes(*e->Prg)) << c.what;
    EXPECT_FALSE(e->Modified) << c.what;
    // Saved by us: the next save asks nothing.
    Command(e, ui::cmSave);
    // Two boxes in all, for the No and the Yes; the third save added none, so the saved state
    // counts as the known one.
    EXPECT_EQ(host->Boxes.size(), 2u) << c.what;
    // Without closing, the next case would get this window back from OpenFile and not a newly
    // loaded file.
    app->CloseAllFile();
  }
}

TEST_F(FileSafety, AFileMadeWhileTheWindowWasOpenIsNotOverwrittenUnasked) {
  // Opening a missing file still gives a window with that name. The file that appears later counts
  // as changed, even though the window had loaded nothing from it.
  ui::TBasicEdit* e = OpenFile("P.SBS");  // not there yet
  ASSERT_NE(e, nullptr);
  WriteFile("P.SBS", ProgramBytes({"10 A=1"}));
  host->BoxAnswers.push_back(tv::cmNo);
  Command(e, ui::cmSave);
  EXPECT_EQ(host->Boxes, std::vector<std::string>{ChangedQuestion});
  EXPECT_EQ(ReadFile("P.SBS"), ProgramBytes({"10 A=1"}));
}

TEST_F(FileSafety, OpeningAFileThatIsShownBringsItsWindowToTheFront) {
  WriteFile("P.SBS", ProgramBytes({"10 A=1"}));
  // A second name for the same file: opening the link must find the window of P.SBS.
  ASSERT_EQ(::symlink("P.SBS", "L.SBS"), 0);
  ui::TBasicEdit* first = OpenFile("P.SBS");
  ui::TBasicEdit* missing = OpenFile("NEW.SBS");
  // NEW.SBS does not exist on disk, so its window has to be found without a file to compare.
  for (const char* again : {"P.SBS", "L.SBS", "NEW.SBS"}) {
    app->NewFile();  // another window in front
    // Counted after the extra window is opened, so an unchanged number proves that opening again
    // added none.
    const int before = Windows();
    ui::TBasicEdit* e = OpenFile(again);
    EXPECT_EQ(Windows(), before) << again;
    EXPECT_EQ(e, std::string(again) == "NEW.SBS" ? missing : first) << again;
    EXPECT_EQ(app->DeskTop->First(), ActiveWindow()) << again;
  }
  EXPECT_TRUE(host->Boxes.empty());
}

TEST_F(FileSafety, AReadOnlyFileIsSavedOnlyWhenConfirmed) {
  WriteFile("P.SBS", ProgramBytes({"10 A=1"}));
  ::chmod("P.SBS", 0444);
  ui::TBasicEdit* e = OpenFile("P.SBS");
  e->Prg->Area(0)->InsLine(Line("20 B=2"));
  e->Modified = true;
  host->BoxAnswers.push_back(tv::cmNo);
  Command(e, ui::cmSave);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_EQ(host->Boxes[0], "\x03P.SBS ist schreibgesch\x81tzt.\r\x03Trotzdem speichern?");
  EXPECT_EQ(ReadFile("P.SBS"), ProgramBytes({"10 A=1"}));
  EXPECT_TRUE(e->Modified);
  // Confirming lets the save go through although the file carries no write permission.
  host->BoxAnswers.push_back(tv::cmYes);
  Command(e, ui::cmSave);
  EXPECT_EQ(ReadFile("P.SBS"), ProgramBytes({"10 A=1", "20 B=2"}));
  EXPECT_FALSE(e->Modified);
  struct stat st {};
  ::stat("P.SBS", &st);
  // The permission bits must survive the save, so the file is still read-only and the next save
  // would ask again.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(FileSafety, AnEndingSignalWritesEveryModifiedProgramBesideItsFile) {
  WriteFile("P.SBS", ProgramBytes({"10 A=1"}));
  // An earlier copy already holds the first name, so the new one has to move on to the next
  // number.
  WriteFile("P.SBS.save", "an older emergency copy");
  ui::TBasicEdit* named = OpenFile("P.SBS");  // the copy is offered and not taken
  // Forgets the offer made at opening, so the empty list checked at the end speaks for the ending
  // alone.
  host->Boxes.clear();
  named->Prg->Area(0)->InsLine(Line("20 B=2"));
  named->Modified = true;
  ui::TBasicEdit* unnamed = NewWindow();
  unnamed->Prg->Area(0)->InsLine(Line("5 PRINT 5"));
  unnamed->Modified = true;
  NewWindow();  // NONAME01.SBS, nothing to lose
  // The clipboard gets a line as well, yet it must not produce an emergency copy.
  app->ShowClip();
  ASSERT_NE(ui::ClipBoard, nullptr);
  ui::ClipBoard->InsLine(Line("7 CLIP"));

  // The signal is not raised; the driver is handed an end event that carries the signal number in
  // X.
  tv::TInputEvent end;
  end.What = tv::TInputEvent::End;
  end.X = SIGHUP;
  drv->Inject(end);
  drv->InjectChar('1');  // never reaches a window: the program ends first
  Pump();
  EXPECT_EQ(drv->EndedWith(), SIGHUP);
  // The older copy keeps its contents, and the current program goes to P.SBS.save.1.
  EXPECT_EQ(ReadFile("P.SBS.save"), "an older emergency copy");
  EXPECT_EQ(ReadFile("P.SBS.save.1"), ProgramBytes({"10 A=1", "20 B=2"}));
  EXPECT_EQ(ReadFile("NONAME00.SBS.save"), ProgramBytes({"5 PRINT 5"}));
  EXPECT_FALSE(std::filesystem::exists("NONAME01.SBS.save"));
  EXPECT_FALSE(std::filesystem::exists("Clipboard.save"));
  // The farewell names each copy that was written, with its full path; the unmodified window and
  // the clipboard do not appear.
  EXPECT_EQ(drv->Farewell(), "kobalin: P.SBS: unsaved changes written to " + Dir() + "/P.SBS.save.1\n" +
                                 "kobalin: NONAME00.SBS: unsaved changes written to " + Dir() + "/NONAME00.SBS.save\n");
  EXPECT_EQ(ReadFile("P.SBS"), ProgramBytes({"10 A=1"}));  // the file itself is left as it was
  EXPECT_TRUE(host->Boxes.empty());                        // nobody is there to answer
}

TEST_F(FileSafety, AnEmergencyCopyIsOfferedWhenItsFileIsOpened) {
  for (const bool take : {false, true}) {
    WriteFile("P.SBS", ProgramBytes({"10 A=1"}));
    WriteFile("P.SBS.save", ProgramBytes({"10 A=1", "20 OLD"}));
    WriteFile("P.SBS.save.1", ProgramBytes({"10 A=1", "20 B=2"}));
    // Both copies are written almost at once, so the time is set explicitly to decide which is the
    // newest.
    const struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
    ::utimensat(AT_FDCWD, "P.SBS.save.1", later, 0);  // the newest
    host->Boxes.clear();
    host->BoxAnswers.push_back(take ? tv::cmYes : tv::cmNo);
    ui::TBasicEdit* e = OpenFile("P.SBS");
    ASSERT_EQ(host->Boxes.size(), 1u);
    // The breaks after \x03 and \x94 keep the D and the f, both hex digits, out of the escapes.
    EXPECT_EQ(host->Boxes[0],
              "\x03P.SBS.save.1 enth\x84lt nicht gespeicherte \x8Enderungen an P.SBS.\r\x03"
              "Diese Fassung \x94"
              "ffnen?");
    EXPECT_EQ(e->Name, "P.SBS");
    // A program taken from the copy differs from its own file, so it starts out as modified; with
    // No the file is loaded as it stands.
    EXPECT_EQ(e->Modified, take);
    EXPECT_EQ(model::ProgramFileBytes(*e->Prg), take ? ProgramBytes({"10 A=1", "20 B=2"}) : ProgramBytes({"10 A=1"}));
    if (take) {
      // Saved to its own file, the copy has done its work.
      Command(e, ui::cmSave);
      EXPECT_EQ(ReadFile("P.SBS"), ProgramBytes({"10 A=1", "20 B=2"}));
      // Only the copy that was loaded is removed after the save. The older one was not used and
      // stays.
      EXPECT_FALSE(std::filesystem::exists("P.SBS.save.1"));
      EXPECT_TRUE(std::filesystem::exists("P.SBS.save"));
    } else {
      // Refusing the offer does not delete the copy, so it can be offered again.
      EXPECT_TRUE(std::filesystem::exists("P.SBS.save.1"));
    }
    app->CloseAllFile();
  }
  // An unnamed program's copy comes back with the next new window.
  WriteFile("NONAME00.SBS.save", ProgramBytes({"5 PRINT 5"}));
  host->BoxAnswers.push_back(tv::cmYes);
  // The new window gets the name NONAME00.SBS, finds the copy beside it and loads it after the Yes
  // queued above.
  ui::TBasicEdit* e = NewWindow();
  EXPECT_EQ(e->Name, "NONAME00.SBS");
  EXPECT_EQ(model::ProgramFileBytes(*e->Prg), ProgramBytes({"5 PRINT 5"}));
}

TEST(EmergencyNames, CountUpwardsFromSave) {
  // The first name carries no number; from 1 on the count is appended, so 2 gives .save.2.
  EXPECT_EQ(ui::EmergencyName("/d/P.SBS", 0), "/d/P.SBS.save");
  EXPECT_EQ(ui::EmergencyName("/d/P.SBS", 2), "/d/P.SBS.save.2");
}

}  // namespace
}  // namespace uitest
