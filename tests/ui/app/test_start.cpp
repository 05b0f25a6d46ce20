// The start of kobalin: its command line, the places of the resource file
// and the program files opened in windows.
#include <filesystem>

#include "model/program_file.h"
#include "res/resources.h"
#include "support/app_fixture.h"
#include "tv/views/desktop.h"
#include "tv/views/menu.h"
#include "tv/views/menu_bar.h"
#include "ui/app/globals.h"
#include "ui/app/start_args.h"

namespace uitest {
namespace {

using ui::TStartAction;

// The words are read from left to right and the first deciding one wins: "--version --help" shows
// the version, and "--bogus --help" is an error. Files named before it are kept, as "A.SBS -h"
// shows. After "--" each word is a file name, even a second "--" or a lone "-", which is refused
// otherwise.
TEST(StartArgs, WordsInOrder) {
  struct {
    std::vector<std::string> args;
    TStartAction action;
    std::vector<std::string> files;
    std::string error;
  } cases[] = {
      {{}, TStartAction::Run, {}, ""},
      {{"A.SBS", "b/B.SBS"}, TStartAction::Run, {"A.SBS", "b/B.SBS"}, ""},
      {{"--help"}, TStartAction::ShowHelp, {}, ""},
      {{"A.SBS", "-h"}, TStartAction::ShowHelp, {"A.SBS"}, ""},
      {{"--version", "--help"}, TStartAction::ShowVersion, {}, ""},
      {{"-V"}, TStartAction::ShowVersion, {}, ""},
      {{"--", "--help", "-", "-x.SBS"}, TStartAction::Run, {"--help", "-", "-x.SBS"}, ""},
      {{"A.SBS", "--", "--"}, TStartAction::Run, {"A.SBS", "--"}, ""},
      {{"-x"}, TStartAction::UsageError, {}, "unknown option '-x'"},
      {{"--bogus", "--help"}, TStartAction::UsageError, {}, "unknown option '--bogus'"},
      {{"--help=1"}, TStartAction::UsageError, {}, "unknown option '--help=1'"},
      {{"-"}, TStartAction::UsageError, {}, "'-': programs are read from files; standard input is the terminal"},
  };
  for (const auto& c : cases) {
    const ui::TStartArgs a = ui::ParseStartArgs(c.args);
    // Labels a failure with the first word of its case; an empty argument list has none to show.
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(a.Action, c.action) << what;
    EXPECT_EQ(a.Files, c.files) << what;
    EXPECT_EQ(a.Error, c.error) << what;
  }
  EXPECT_EQ(ui::StartUsageError("unknown option '-x'"), "kobalin: unknown option '-x'\nTry 'kobalin --help'.\n");
}

// The share place is found from the program's directory by replacing its last part: /opt/k/bin/
// becomes /opt/k/share/kobalin/. For "./" there is no named part to replace, so the path goes up
// through "..".
TEST(ResFilePlaces, BesideThenShareThenTheCurrentDirectory) {
  EXPECT_EQ(ui::ResFilePlaces("/usr/bin/"),
            (std::vector<std::string>{"/usr/bin/Kobalin.RES", "/usr/share/kobalin/Kobalin.RES", "Kobalin.RES"}));
  EXPECT_EQ(ui::ResFilePlaces("/opt/k/bin/"),
            (std::vector<std::string>{"/opt/k/bin/Kobalin.RES", "/opt/k/share/kobalin/Kobalin.RES", "Kobalin.RES"}));
  EXPECT_EQ(ui::ResFilePlaces("./"),
            (std::vector<std::string>{"./Kobalin.RES", "../share/kobalin/Kobalin.RES", "Kobalin.RES"}));
}

// A scratch tree prefix/bin, prefix/share/kobalin and a current directory,
// with resource files where a case puts them.
class ResPlaces : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // These tests build and open resource files without calling Start, so the stream types must be
    // registered here first.
    ui::MApp::RegisterTyps();
    std::filesystem::create_directories(Dir() + "/bin");
    std::filesystem::create_directories(Dir() + "/share/kobalin");
  }
  std::string Beside() const { return Dir() + "/bin/Kobalin.RES"; }
  std::string Share() const { return Dir() + "/share/kobalin/Kobalin.RES"; }
  // The file object is destroyed on return, before a test opens the same path for reading. A
  // failed ASSERT leaves only this helper, not the test that called it.
  static void Build(const std::string& path) {
    auto file = tv::TResourceFile::Create(path);
    ASSERT_TRUE(res::BuildResources(*file));
  }
  std::vector<std::string> Places() const { return ui::ResFilePlaces(Dir() + "/bin/"); }
};

TEST_F(ResPlaces, TheFirstPlaceThatHoldsTheFileIsUsed) {
  // place is an index into Places(), and -1 means that no place held a file. The cases remove the
  // earlier places one by one: with all three present the answer is 0, with just the current
  // directory it is 2.
  struct {
    bool beside, share, current;
    int place;
  } cases[] = {
      {true, true, true, 0},   {false, true, true, 1},    {false, false, true, 2},
      {false, true, false, 1}, {false, false, false, -1},
  };
  for (const auto& c : cases) {
    // Clears what the previous case built. Removing a path that does not exist is no error, so the
    // first pass needs no special case.
    for (const std::string& p : {Beside(), Share(), std::string("Kobalin.RES")}) std::filesystem::remove(p);
    if (c.beside) Build(Beside());
    if (c.share) Build(Share());
    if (c.current) Build("Kobalin.RES");
    const ui::TResFileSearch s = ui::OpenResFile(Places());
    EXPECT_EQ(s.Place, c.place) << c.beside << c.share << c.current;
    EXPECT_EQ(s.Found(), c.place >= 0);
    // File is set even when nothing was found, so a caller can use it without a null check and has
    // to ask Found() instead.
    ASSERT_NE(s.File, nullptr);
  }
}

TEST_F(ResPlaces, AFileThatCannotBeReadEndsTheSearch) {
  WriteFile(Beside(), "not a resource file");
  Build(Share());
  const ui::TResFileSearch s = ui::OpenResFile(Places());
  // Place 0 together with Found() false means that a file was there but could not be read. The
  // good file in the share directory is not tried after it, and the help text marks only the first
  // path.
  EXPECT_EQ(s.Place, 0);
  EXPECT_FALSE(s.Found());
  const std::string help = ui::StartHelpText(Places(), s);
  EXPECT_NE(help.find(Beside() + "  <- cannot be read, not used\n  " + Share() + "\n"), std::string::npos) << help;
  EXPECT_NE(help.find("Without it only the status line and Alt-X remain.\n"), std::string::npos);
}

TEST_F(ResPlaces, HelpMarksThePlaceInUse) {
  Build(Share());
  // The file is in the second place only, so the mark has to follow that line and no other, and
  // the warning about a missing file must be absent.
  const std::string help = ui::StartHelpText(Places(), ui::OpenResFile(Places()));
  EXPECT_NE(help.find("is looked for in this order:\n  " + Beside() + "\n  " + Share() +
                      "  <- in use\n  ./Kobalin.RES  (the current directory)\n"),
            std::string::npos)
      << help;
  EXPECT_EQ(help.find("Without it"), std::string::npos);
  // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(help.rfind("Usage: kobalin [OPTION]... [FILE.SBS]...\n", 0), 0u);
}

TEST_F(ResPlaces, TheApplicationFindsTheInstalledFile) {
  Build(Share());
  // The application is built by hand, because Start(true) would put a resource file beside the
  // program, and that place comes before the share directory.
  app = std::make_unique<ui::MApp>(std::make_unique<tv::THeadlessDriver>(80, 25), Dir() + "/bin/");
  EXPECT_EQ(app->ResFilePath(), Share());
  // A filled menu shows that the file was also read, not just located.
  EXPECT_NE(app->MenuBar->Menu->Count(), 0);
}

class StartFiles : public AppTest {};

TEST_F(StartFiles, EachNamedProgramOpensInItsOwnWindow) {
  Start();
  model::TBasicProgram prg;
  prg.Area(0)->InsLine(Line("10 PRINT"));
  prg.Area(0)->InsLine(Line("20 END"));
  ASSERT_TRUE(model::SaveProgramFile(prg, Dir() + "/A.SBS"));
  // Only the directory is created. A name whose file does not exist yet must open as an empty
  // window and still count as success.
  std::filesystem::create_directories(Dir() + "/sub");
  auto& h = Script();
  EXPECT_TRUE(app->OpenProgram("A.SBS"));
  EXPECT_TRUE(app->OpenProgram("sub/NEW.SBS"));
  ASSERT_NE(ActiveWindow(), nullptr);
  EXPECT_EQ(ActiveWindow()->Title, "NEW.SBS");
  EXPECT_EQ(ActiveWindow()->Number, 2);
  // The name was given relative to the current directory, yet the editor keeps the full path,
  // while the title shows only the last part.
  EXPECT_EQ(ActiveWindow()->Editor->FilePath, Dir() + "/sub/NEW.SBS");
  EXPECT_EQ(ActiveWindow()->Editor->Prg->GetAnzLine(), 0);
  // Nothing is written until the user saves.
  EXPECT_FALSE(std::filesystem::exists(Dir() + "/sub/NEW.SBS"));
  // The desktop can hold other views than program windows, so the cast result is checked before
  // the title is read.
  auto* first = dynamic_cast<ui::TBasicWindow*>(app->DeskTop->FirstThat([](tv::TView* v) {
    auto* w = dynamic_cast<ui::TBasicWindow*>(v);
    return w && w->Title == "A.SBS";
  }));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Number, 1);
  EXPECT_EQ(first->Editor->Prg->GetAnzLine(), 2);
  EXPECT_TRUE(h.Boxes.empty());
  EXPECT_EQ(ui::AnzWnOpen, 2);
}

TEST_F(StartFiles, AFileThatHoldsNoProgramIsRefusedInABox) {
  Start();
  WriteFile("notes.txt", "not a program");
  auto& h = Script();
  EXPECT_FALSE(app->OpenProgram("notes.txt"));
  EXPECT_EQ(h.Boxes, std::vector<std::string>{"\x03notes.txt ist keine lesbare Programmdatei."});
  // A refused file must not leave a window behind, nor a raised count of open windows.
  EXPECT_EQ(ui::AnzWnOpen, 0);
  EXPECT_EQ(ReadFile("notes.txt"), "not a program");
}

}  // namespace
}  // namespace uitest
