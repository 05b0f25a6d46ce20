// What the user sees of the program's state, and keys every terminal
// program honours.
#include <functional>

#include "model/constants.h"
#include "model/program_file.h"
#include "support/app_fixture.h"
#include "tv/objects/data_record.h"
#include "ui/app/kom_config.h"
#include "ui/app/separator_row.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

// Covers what the screen shows: the tests send events or commands and then read view positions or
// the text rows of the headless driver.
class Screen : public AppTest {
 protected:
  // A window of 20 rows on a program of rows lines, scrolled by the wheel
  // so that the cursor's row (the first) is out of sight above.
  ui::TBasicEdit* ScrolledAway(int rows) {
    Start(true, 80, 24);
    ui::TBasicEdit* e = NewWindow();
    // Row i - 1 holds line number i, so a check can tell from a line's number which row a command
    // really used.
    for (int i = 1; i <= rows; ++i) e->Prg->Area(0)->InsLine(Line(std::to_string(i) + " A=" + std::to_string(i)));
    // The lines went into the program directly, past the editor, so the editor has to be told the
    // new number of rows.
    e->RowsChanged(e->Prg->GetAnzLine());
    e->ScrollTo(0, 0);
    // Column 2 is a mark: the command tests check later that scrolling back has not moved the
    // cursor sideways.
    e->SetCursor(2, 0);
    for (int i = 0; i < 3; ++i) {
      tv::TEvent w;
      w.What = tv::evMouseWheel;
      w.Mouse.Wheel = 1;
      w.Mouse.Where = e->MakeGlobal({5, 5});
      e->HandleEvent(w);
    }
    return e;
  }
};

// Ctrl-Z is the undo key: it never stops the program, with a window or
// without one.
TEST_F(Screen, CtrlZIsUndoAndNeverStopsTheProgram) {
  Start();
  // Unix terminals use Ctrl-Z to suspend the foreground program. The key is tried first with no
  // window to take it, then with one.
  drv->InjectKey(tv::kbCtrlZ);
  Pump();
  EXPECT_EQ(drv->StopCount(), 0);
  NewWindow();
  drv->InjectKey(tv::kbCtrlZ);
  Pump();
  EXPECT_EQ(drv->StopCount(), 0);
}

TEST_F(Screen, TheWheelScrollsAloneAndTheCursorStaysOnItsRow) {
  ui::TBasicEdit* e = ScrolledAway(100);
  EXPECT_EQ(e->Delta.Y, 9);
  // The cursor is relative to the top of the window and may be negative. Three wheel steps of 3
  // rows give Delta.Y 9, and 9 + (-9) = 0 is still the program's first row.
  EXPECT_EQ(e->Cursor.Y, -9);
  EXPECT_EQ(e->CurrentRow(), 0);
}

// Each command on the current row first brings that row into sight, and
// acts on it, not on a row the user sees instead.
TEST_F(Screen, ACommandOnTheCurrentRowFirstScrollsItIntoSight) {
  struct TCase {
    const char* What;
    std::function<void(ui::TBasicEdit*)> Do;
    std::function<void(ui::TBasicEdit*, const std::string& offered)> Check;
  } cases[] = {
      {"Enter edits the cursor's line",
       [](ui::TBasicEdit* e) {
         tv::TEvent k = tv::TEvent::Key(tv::kbEnter);
         e->HandleEvent(k);
       },
       [](ui::TBasicEdit* e, const std::string& offered) { EXPECT_EQ(offered, e->Prg->GetAt(0)); }},
      {"Ctrl-Y deletes the cursor's line",
       [](ui::TBasicEdit* e) { tv::Message(e, tv::evCommand, ui::cmDelLine, nullptr); },
       [](ui::TBasicEdit* e, const std::string&) { EXPECT_EQ(e->Prg->GetAt(0).rfind("2:", 0), 0u); }},
      {"a typed digit starts a line there",
       [](ui::TBasicEdit* e) {
         tv::TEvent k = tv::TEvent::Key('7');
         e->HandleEvent(k);
       },
       [](ui::TBasicEdit*, const std::string& offered) { EXPECT_EQ(offered, ""); }},
      {"go to offers the cursor's line number",
       [](ui::TBasicEdit* e) { tv::Message(e, tv::evCommand, ui::cmGoto, nullptr); },
       [](ui::TBasicEdit*, const std::string& offered) { EXPECT_EQ(offered, "1"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // From the second case on, the fixture is torn down and set up again, so that no case inherits
    // scrolling or deleted lines from the one before. On the first pass app is still null.
    if (app) TearDown(), SetUp();
    ui::TBasicEdit* e = ScrolledAway(100);
    // The placeholder tells "no dialog came up" apart from an empty proposal, which is the
    // expected result when a digit is typed.
    std::string offered = "(none)";
    Script().Dialogs = [&](std::string_view key, void* data) -> std::uint16_t {
      const auto* b = static_cast<const std::uint8_t*>(data);
      // An input line record is a length byte followed by the characters. The line number of
      // GotoDlg lies behind a field one pointer wide.
      if (key == "InputLine") offered.assign(reinterpret_cast<const char*>(b + 1), b[0]);
      if (key == "GotoDlg") offered = std::to_string(tv::GetRecLong(b + tv::RecPtrSize));
      // Cancelling leaves the program unchanged, so only the scrolling and the proposal remain to
      // be checked.
      return tv::cmCancel;
    };
    c.Do(e);
    EXPECT_EQ(e->Delta.Y, 0);
    EXPECT_EQ(e->Cursor.Y, 0);
    EXPECT_EQ(e->Cursor.X, 2);
    c.Check(e, offered);
  }
}

TEST_F(Screen, AModifiedProgramsWindowTitleCarriesAMark) {
  Start();
  ui::TBasicEdit* e = NewWindow();
  // Idle runs before Redraw each time, so that the title has caught up with the editor's state
  // when it is painted and read.
  app->Idle();
  app->Redraw();
  EXPECT_NE(drv->Text(1).find(" NONAME00.SBS "), std::string::npos) << drv->Text(1);
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  // Inserting through Prg bypasses the editor, so the test sets the flag itself.
  e->Modified = true;
  app->Idle();
  app->Redraw();
  EXPECT_NE(drv->Text(1).find(" NONAME00.SBS * "), std::string::npos) << drv->Text(1);
  // The answer has to be queued before the command, because the save asks for a file name while
  // the message is being handled.
  Script().FileAnswers.push_back({tv::cmOK, Dir() + "/SAVED.SBS"});
  tv::Message(e, tv::evCommand, ui::cmSave, nullptr);
  app->Idle();
  app->Redraw();
  EXPECT_NE(drv->Text(1).find(" SAVED.SBS "), std::string::npos) << drv->Text(1);
  EXPECT_EQ(drv->Text(1).find('*'), std::string::npos) << drv->Text(1);
}

// The separator rows say which merge area follows; the export keeps the
// separator text as it is.
TEST_F(Screen, SeparatorRowsNameTheMergeAreaThatFollows) {
  Start();
  ui::TBasicEdit* e = NewWindow();
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  e->Prg->Insert(new model::TLineCollection());
  e->Prg->Area(1)->InsLine(Line("20 B=2"));
  e->Prg->Insert(new model::TLineCollection());
  e->Prg->Area(2)->InsLine(Line("30 C=3"));
  e->RowsChanged(e->Prg->GetAnzLine());
  app->Redraw();
  const std::string first = drv->Text(3), second = drv->Text(5);
  EXPECT_NE(first.find(" Neuer MERGE-Bereich 1 *"), std::string::npos) << first;
  EXPECT_NE(second.find(" Neuer MERGE-Bereich 2 *"), std::string::npos) << second;
  // The area number must fit into the separator's own length, so the numbered row is no wider than
  // the plain one.
  EXPECT_EQ(ui::SeparatorRowText(7).size(), model::MergeLine.size());
  EXPECT_NE(model::ExportText(*e->Prg).find(std::string(model::MergeLine) + "\r\n"), std::string::npos);
}

TEST_F(Screen, TheStatusLineNotesTheOpenLink) {
  const struct {
    int Port;
    const char* Name;
  } names[] = {{1, "LPT1"}, {3, "LPT3"}, {ui::KomSimPort, "Simulation"}};
  for (const auto& n : names) EXPECT_EQ(ui::KomPortName(n.Port), n.Name);
  Start();
  // The port is chosen before InitSharp, which opens the link; the simulation needs no real port.
  app->KomLPT = ui::KomSimPort;
  app->InitSharp();
  ASSERT_TRUE(app->PSharp);
  app->Redraw();
  EXPECT_NE(drv->Text(24).find("Simulation"), std::string::npos) << drv->Text(24);
  app->DoneSharp();
  app->Redraw();
  EXPECT_EQ(drv->Text(24).find("Simulation"), std::string::npos) << drv->Text(24);
}

}  // namespace
}  // namespace uitest
