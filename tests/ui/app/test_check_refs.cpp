// The reference check in the program view: the missing targets in a list
// window whose entries lead to their lines.
#include <gtest/gtest.h>

#include "support/app_programs.h"
#include "tv/views/desktop.h"
#include "ui/app/line_list_window.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;

// These tests send the reference check command to the program view and inspect what it leaves on
// the desktop: a list window with one entry for each missing jump target, or a message box when
// there are none. SetUp starts the application, installs the scripted host and opens the window
// whose editor E the tests fill. Check sends the command and takes the desktop's current view as
// the result, so its answer depends on which window is in front afterwards. Entries reduces a list
// to its texts for comparison.
class CheckRefs : public uitest::AppTest {
 protected:
  ui::TBasicEdit* E = nullptr;
  void SetUp() override {
    AppTest::SetUp();
    Start();
    Script();
    E = NewWindow();
  }
  ui::TLineListWindow* Check() {
    tv::Message(E, tv::evCommand, ui::cmCheckRefs, nullptr);
    // The cast gives null when the current window is not a line list, which is how a test sees
    // that no list was opened.
    return dynamic_cast<ui::TLineListWindow*>(app->DeskTop->Current);
  }
  std::vector<std::string> Entries(const ui::TLineListWindow& w) {
    std::vector<std::string> out;
    for (const ui::TListedLine& l : w.Lines()) out.push_back(l.Text);
    return out;
  }
};

TEST_F(CheckRefs, MissingTargetsAreListedAndEnterGoesToTheReferringLine) {
  Fill(*E, {{"10 GOSUB 100", "20 ON X GOTO 100,999", "30 IF A THEN 40", "100 RETURN"}, {"5 GOTO 100"}});
  ui::TLineListWindow* list = Check();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Entries(*list), (std::vector<std::string>{"line 20 (MERGE 0): GOTO 999 - Zeile fehlt",
                                                      "line 30 (MERGE 0): THEN 40 - Zeile fehlt",
                                                      "line 5 (MERGE 1): GOTO 100 - Zeile fehlt"}));
  list->List->FocusItem(1);
  tv::TEvent ev = tv::TEvent::Key(tv::kbEnter);
  list->HandleEvent(ev);
  EXPECT_EQ(app->DeskTop->Current, E->Owner);
  EXPECT_EQ(E->CurrentRow(), 2);
  // A double click on the last entry: its line in the second area.
  list->Select();
  app->Redraw();
  // The final 2 picks the third entry.
  drv->InjectDoubleClick(list->Origin.X + 3, list->Origin.Y + 1 + 1 + 2);
  Pump();
  EXPECT_EQ(app->DeskTop->Current, E->Owner);
  EXPECT_EQ(E->CurrentRow(), 5);
}

TEST_F(CheckRefs, OneAreaKeepsTheShortForm) {
  Fill(*E, {{"10 GOTO 999"}});
  ui::TLineListWindow* list = Check();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Entries(*list), (std::vector<std::string>{"line 10: GOTO 999 - Zeile fehlt"}));
  // Checking again replaces the list.
  E->Owner->Select();
  Check();
  int lists = 0;
  app->DeskTop->ForEach([&](tv::TView* v) { lists += dynamic_cast<ui::TLineListWindow*>(v) != nullptr; });
  EXPECT_EQ(lists, 1);
}

TEST_F(CheckRefs, WithoutMissingTargetsABoxSaysSo) {
  Fill(*E, {{"10 GOSUB 20", "20 RETURN"}});
  EXPECT_EQ(Check(), nullptr);
  ASSERT_EQ(host->Boxes.size(), 1u);
  // The literal is split because the A of Alle is a hex digit and would otherwise be read as part
  // of the \x03 escape.
  EXPECT_EQ(host->Boxes[0],
            "\x03"
            "Alle Sprungziele sind vorhanden.");
}

TEST_F(CheckRefs, AListWhoseProgramWindowClosedLeadsNowhere) {
  Fill(*E, {{"10 GOTO 999"}});
  ui::TLineListWindow* list = Check();
  ASSERT_NE(list, nullptr);
  // E goes with its window and must not be used from here on; the list remains and has to notice
  // that its target is gone.
  delete E->Owner;
  EXPECT_FALSE(list->GoToEntry(0));
  tv::TEvent ev = tv::TEvent::Key(tv::kbEnter);
  list->HandleEvent(ev);
  EXPECT_EQ(app->DeskTop->Current, list);
}

}  // namespace
