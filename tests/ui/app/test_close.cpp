// The close question, closing everything, and the block error box.
#include "support/app_fixture.h"
#include "tv/views/desktop.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

// The tests cover what happens to modified programs when a window, every window or the application
// is asked to close. A view's Valid call asks the save question and returns whether closing may go
// on, without closing anything itself; CloseAllFile and Alt-X ask the same question and act on the
// answer. Answers are queued in the scripted host before the action, and the boxes it recorded are
// compared afterwards. Modified opens a window that already counts as changed.
class Closing : public AppTest {
 protected:
  ui::TBasicEdit* Modified() {
    ui::TBasicEdit* e = NewWindow();
    e->Modified = true;
    return e;
  }
};

TEST_F(Closing, TheQuestionAndItsThreeAnswers) {
  Start();
  auto& h = Script();
  for (int i = 0; i < 3; ++i) NewWindow();  // NONAME00..02
  ui::TBasicEdit* e = Modified();           // NONAME03
  struct {
    std::uint16_t answer;
    std::uint16_t fileDialog;  // cmCancel: the save-as dialog is cancelled
    bool closes;
    // How many save-as dialogs must have appeared: only Yes on a program that has no file yet
    // leads to one.
    std::size_t fileDialogs;
  } cases[] = {
      {tv::cmCancel, tv::cmCancel, false, 0},
      {tv::cmYes, tv::cmCancel, false, 1},
      {tv::cmNo, tv::cmCancel, true, 0},
  };
  // One window serves all three cases, because Valid does not close it and each answer here leaves
  // it modified.
  for (const auto& c : cases) {
    h.Boxes.clear();
    h.FileProposals.clear();
    h.BoxAnswers = {c.answer};
    // Assigning the list, not appending to it, drops an answer that the case before did not use.
    h.FileAnswers = {{c.fileDialog, ""}};
    EXPECT_EQ(e->Valid(tv::cmClose), c.closes) << c.answer;
    ASSERT_EQ(h.Boxes.size(), 1u);
    EXPECT_EQ(h.Boxes[0], "NONAME03.SBS has been modified!\rSave?");
    EXPECT_EQ(h.FileProposals.size(), c.fileDialogs);
    EXPECT_TRUE(e->Modified);
  }
}

TEST_F(Closing, YesSavesANamedProgram) {
  Start();
  auto& h = Script();
  ui::TBasicEdit* e = Modified();
  h.FileAnswers = {{tv::cmOK, Dir() + "/Q.SBS"}};
  // This uses up the only file answer and gives the program its name.
  ASSERT_TRUE(e->SavePrgAs());
  h.BoxAnswers = {tv::cmYes};
  EXPECT_TRUE(e->Valid(tv::cmQuit));
  EXPECT_TRUE(h.FileAnswers.empty());
  EXPECT_EQ(ReadFile("Q.SBS").size(), 19u);
}

TEST_F(Closing, UnmodifiedAndOtherCommandsDoNotAsk) {
  Start();
  auto& h = Script();
  ui::TBasicEdit* e = NewWindow();
  EXPECT_TRUE(e->Valid(tv::cmClose));
  e->Modified = true;
  // Even a modified program passes cmValid without a question; only the closing commands ask.
  EXPECT_TRUE(e->Valid(tv::cmValid));
  EXPECT_TRUE(h.Boxes.empty());
}

TEST_F(Closing, CloseAllStopsAtTheFirstRefusal) {
  Start();
  auto& h = Script();
  Modified();
  Modified();
  // Cancel at the first window ends the run, so the second answer stays unused and both windows
  // remain open. The assignment below replaces that leftover before the second attempt.
  h.BoxAnswers = {tv::cmCancel, tv::cmNo};
  app->CloseAllFile();
  EXPECT_EQ(h.Boxes.size(), 1u);
  EXPECT_EQ(ui::AnzWnOpen, 2);
  h.BoxAnswers = {tv::cmNo, tv::cmNo};
  app->CloseAllFile();
  EXPECT_EQ(ui::AnzWnOpen, 0);
  EXPECT_FALSE(tv::TView::CommandEnabled(ui::cmSave));
  EXPECT_EQ(app->DeskTop->SubViewCount(), 1);  // the background
}

TEST_F(Closing, QuitAsksEveryModifiedWindow) {
  Start();
  auto& h = Script();
  Modified();
  h.BoxAnswers = {tv::cmCancel};
  // The key goes in through the driver, so the whole path from keyboard to quit command is
  // exercised.
  drv->InjectKey(tv::kbAltX);
  Pump();
  EXPECT_EQ(ui::AnzWnOpen, 1);
  EXPECT_EQ(h.Boxes.size(), 1u);
}

TEST_F(Closing, BlockErrorBox) {
  Start();
  auto& h = Script();
  NewWindow()->Error(2, 2);
  ASSERT_EQ(h.Boxes.size(), 1u);
  // The first literal ends after \x03 because the B that follows is a hex digit and would be taken
  // into the escape.
  EXPECT_EQ(h.Boxes[0],
            "\x03"
            "Bei der Arbeit mit dem Zielbereich ist folgender Fehler aufgetreten:\r\r\x03"
            "Zielbereich zu klein oder belegt.");
}

}  // namespace
}  // namespace uitest
