// Which commands are enabled as windows open, close and change places.
#include "support/app_fixture.h"
#include "tv/views/desktop.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

using tv::TView;
using Cmds = std::vector<std::uint16_t>;

// Command enabling is state shared by all views, and these tests check it after windows open,
// close or come to the front. An open program window enables the editing commands, a filled
// clipboard adds inserting and showing, and an active clipboard window takes some commands away
// until another window is selected or it closes. The tests fill the global ClipBoard directly and
// do so before opening a window, so that the opening sees its lines. They also cover how long the
// clipboard object lives.
class Commands : public AppTest {};

TEST_F(Commands, AtStartOnlyApplicationCommands) {
  Start();
  for (std::uint16_t c : Cmds{ui::cmNew, ui::cmOpen, tv::cmQuit, ui::cmAbout, ui::cmKomConfig})
    EXPECT_TRUE(TView::CommandEnabled(c)) << c;
  for (std::uint16_t c : Cmds{ui::cmSave, ui::cmSaveAs, ui::cmCloseAll, tv::cmTile, tv::cmCascade, ui::cmNewLine,
                              ui::cmPrgInfo, ui::cmASCIISave, ui::cmClipBoard, ui::cmSharpDone, ui::cmSharpBASICSend})
    EXPECT_FALSE(TView::CommandEnabled(c)) << c;
}

TEST_F(Commands, FirstWindowEnablesLastDisables) {
  Start();
  NewWindow();
  for (std::uint16_t c :
       Cmds{ui::cmSave, ui::cmSaveAs, ui::cmCloseAll, tv::cmTile, ui::cmNewLine, ui::cmEditLine, ui::cmDelLine,
            ui::cmPrint, ui::cmChgBasisAdr, ui::cmRenum, ui::cmPrgInfo, ui::cmASCIISave})
    EXPECT_TRUE(TView::CommandEnabled(c)) << c;
  // Nothing to insert or show yet, and the link is closed.
  for (std::uint16_t c : Cmds{ui::cmInsert, ui::cmClipBoard, ui::cmSharpBASICSend})
    EXPECT_FALSE(TView::CommandEnabled(c)) << c;
  // The only window goes, so the commands that need a program must be off again.
  ActiveWindow()->Close();
  for (std::uint16_t c : Cmds{ui::cmSave, ui::cmNewLine, ui::cmPrgInfo, ui::cmClipBoard, ui::cmSharpBASICSend})
    EXPECT_FALSE(TView::CommandEnabled(c)) << c;
}

TEST_F(Commands, BlockCommandsComeWithWindowsLinkCommandsWithTheLink) {
  Start();
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSharpInit));
  NewWindow();
  for (std::uint16_t c : Cmds{ui::cmGoto, ui::cmCut, ui::cmCopy, ui::cmDelete, ui::cmSharpInit})
    EXPECT_TRUE(TView::CommandEnabled(c)) << c;
  // Inserting stays off although a window is open, since the clipboard is empty; the other three
  // wait for the link.
  for (std::uint16_t c : Cmds{ui::cmInsert, ui::cmSharpDone, ui::cmSharpBASICLoad, ui::cmSharpBASICSend})
    EXPECT_FALSE(TView::CommandEnabled(c)) << c;
}

TEST_F(Commands, ClipboardWithLinesEnablesShowing) {
  Start();
  ui::ClipBoard = new model::TLineCollection();
  ui::ClipBoard->InsLine(Line("10 A=1"));
  NewWindow();
  EXPECT_TRUE(TView::CommandEnabled(ui::cmClipBoard));
}

TEST_F(Commands, ClipboardWindowSwitchesItsSix) {
  Start();
  ui::ClipBoard = new model::TLineCollection();
  ui::ClipBoard->InsLine(Line("10 A=1"));
  NewWindow();
  ui::TBasicWindow* prog = ActiveWindow();
  app->ShowClip();
  ui::TBasicWindow* clip = ActiveWindow();
  ASSERT_NE(dynamic_cast<ui::TClipWindow*>(clip), nullptr);
  EXPECT_EQ(clip->Title, "Clipboard");
  EXPECT_EQ(clip->Editor->Prg->GetAnzLine(), 1);
  for (std::uint16_t c : Cmds{ui::cmSave, ui::cmClipBoard}) EXPECT_FALSE(TView::CommandEnabled(c)) << c;
  // Saving under a name stays possible for clipboard contents, while plain Save does not.
  EXPECT_TRUE(TView::CommandEnabled(ui::cmSaveAs));
  // Bringing the program window forward is enough to restore the commands; the clipboard window
  // stays open behind it.
  prog->Select();
  for (std::uint16_t c : Cmds{ui::cmSave, ui::cmClipBoard}) EXPECT_TRUE(TView::CommandEnabled(c)) << c;
  // A second request shows the open clipboard window instead of another.
  app->ShowClip();
  EXPECT_EQ(ActiveWindow(), clip);
  // The count covers the program window and the one clipboard window.
  EXPECT_EQ(ui::AnzWnOpen, 2);
}

TEST_F(Commands, ClosingTheActiveClipboardWindowGivesTheCommandsBack) {
  Start();
  ui::ClipBoard = new model::TLineCollection();
  ui::ClipBoard->InsLine(Line("10 A=1"));
  NewWindow();
  app->ShowClip();
  EXPECT_FALSE(TView::CommandEnabled(ui::cmSave));
  // Here the commands must return because the active window closes, not because the user selects
  // another one.
  ActiveWindow()->Close();
  for (std::uint16_t c : Cmds{ui::cmSave, ui::cmCopy, ui::cmInsert, ui::cmClipBoard})
    EXPECT_TRUE(TView::CommandEnabled(c)) << c;
}

TEST_F(Commands, ClipboardSurvivesItsWindowOnlyWithLines) {
  Start();
  ui::ClipBoard = new model::TLineCollection();
  ui::ClipBoard->InsLine(Line("10 A=1"));
  app->ShowClip();
  // The pointer is kept to show that closing the window leaves the same collection in place, not a
  // copy of it.
  model::TLineCollection* clip = ui::ClipBoard;
  ActiveWindow()->Close();
  ASSERT_EQ(ui::ClipBoard, clip);
  EXPECT_EQ(ui::ClipBoard->Count(), 1);
  // Emptied inside its window, it goes with the window.
  app->ShowClip();
  // Removing the only line leaves an empty collection, and closing the window then resets the
  // global pointer to null.
  ActiveWindow()->Editor->DelLine(0);
  ActiveWindow()->Close();
  EXPECT_EQ(ui::ClipBoard, nullptr);
  EXPECT_EQ(ui::AnzWnOpen, 0);
}

TEST_F(Commands, ClipboardWindowNeverAsks) {
  Start();
  auto& h = Script();
  // No clipboard exists yet, and the window opens all the same.
  app->ShowClip();
  // A program window with this flag would ask before closing; the clipboard window must close
  // without a box.
  ActiveWindow()->Editor->Modified = true;
  ActiveWindow()->Close();
  EXPECT_TRUE(h.Boxes.empty());
  EXPECT_EQ(ui::AnzWnOpen, 0);
}

}  // namespace
}  // namespace uitest
