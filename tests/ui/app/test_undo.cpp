// Undo and redo in the program view: every kind of change through its own
// key or command, undone with each undo key and redone with each redo key,
// giving back every program it passed through byte for byte; the modified
// mark, the cursor and the commands follow.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "model/program_file.h"
#include "model/renum_record.h"
#include "support/app_programs.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;
using tv::TView;

// The records the scripted dialogs fill.
void PutText(std::uint8_t* b, const std::string& t) {
  // The string form is a length byte and then the characters, with no terminator: "10 A=11" is
  // stored as 7 and seven characters. The text may have at most 255 characters, as the length is a
  // single byte.
  b[0] = static_cast<std::uint8_t>(t.size());
  std::memcpy(b + 1, t.data(), t.size());
}
void PutRenum(std::uint8_t* b, const model::RenDlgRec& r) {
  const auto bytes = model::EncodeRenDlgRec(r);
  std::copy(bytes.begin(), bytes.end(), b);
}
// The record holds the last line first, although the arguments start with the first line:
// PutCut(b, 20, 30, 0) stores 30 at offset 0, the merge area 0 at offset 2 and 20 at offset 3.
void PutCut(std::uint8_t* b, std::uint16_t anf, std::uint16_t end, std::uint8_t merge) {
  tv::PutRecWord(b, end);
  b[2] = merge;
  tv::PutRecWord(b + 3, anf);
}

// An action puts its dialog answer into Answers and then sends a key or command to the editor; the
// dialog this opens is looked up there and its record filled. The members are public because the
// actions are plain functions outside the class.
class Undo : public uitest::AppTest {
 public:
  // The view goes with its window, E->Owner, so it must not be used once that window is deleted.
  ui::TBasicEdit* E = nullptr;
  // key -> what the dialog answers (OK with the record filled).
  std::map<std::string, std::function<void(std::uint8_t*)>> Answers;

  void SetUp() override {
    AppTest::SetUp();
    Start();
    E = NewWindow();
    Fill(*E, {{"10 A=1", "20 GOSUB 40", "30 C=3", "40 RETURN"}, {"5 X=5", "15 GOTO 5"}});
    Answer();
  }
  // Scripted dialogs answer from Answers.
  void Answer() {
    Script().Dialogs = [this](std::string_view key, void* data) -> std::uint16_t {
      // An answer stays in the map until it is replaced, so each action sets its own before
      // pressing the key. A dialog without an entry is cancelled.
      auto it = Answers.find(std::string(key));
      if (it == Answers.end()) return tv::cmCancel;
      it->second(static_cast<std::uint8_t*>(data));
      return tv::cmOK;
    };
  }
  void Key(std::uint16_t key, std::uint8_t shift = 0) {
    tv::TEvent ev = tv::TEvent::Key(key, shift);
    // The event goes straight to the editor and not through the program's queue, so the view
    // itself has to know the undo and redo keys.
    E->HandleEvent(ev);
  }
  void Char(char c) {
    tv::TEvent ev = tv::TEvent::Key(static_cast<std::uint16_t>(static_cast<std::uint8_t>(c)));
    ev.KeyDown.CharCode = static_cast<std::uint8_t>(c);
    E->HandleEvent(ev);
  }
  void Command(std::uint16_t c) { tv::Message(E, tv::evCommand, c, nullptr); }
  void Row(int row) { E->GoToRow(row); }
  // The whole program as file bytes, which makes two states comparable. A changed base address
  // shows up here too, although no line changes.
  std::string Bytes() const { return model::ProgramFileBytes(*E->Prg); }
};

// One change of each kind, the way a user makes it: one table, as long as
// the kinds it lists.
using TAction = std::function<void(Undo&)>;

// The map is built on first use and shared by all tests. Actions are looked up with at(), so a
// misspelt name in a sequence throws instead of being skipped.
const std::map<std::string, TAction>& Actions() {
  static const std::map<std::string, TAction> actions = {
      {"type",
       [](Undo& u) {
         u.Answers["InputLine"] = [](std::uint8_t* b) { PutText(b, "25 PRINT \"NEU\""); };
         u.Char('2');
       }},
      {"edit",
       [](Undo& u) {
         u.Row(0);
         u.Answers["InputLine"] = [](std::uint8_t* b) { PutText(b, "10 A=11"); };
         u.Key(tv::kbEnter);
       }},
      {"delete-line",
       [](Undo& u) {
         u.Row(2);
         u.Key(tv::kbCtrlY);
       }},
      {"cut",
       [](Undo& u) {
         u.Answers["CopyDlg"] = [](std::uint8_t* b) { PutCut(b, 20, 30, 0); };
         u.Key(tv::kbCtrlX);
       }},
      {"cut-area",
       [](Undo& u) {
         u.Answers["CopyDlg"] = [](std::uint8_t* b) { PutCut(b, 0, 0, 1); };
         u.Key(tv::kbShiftDel);
       }},
      {"delete-block",
       [](Undo& u) {
         u.Answers["CopyDlg"] = [](std::uint8_t* b) { PutCut(b, 10, 20, 0); };
         u.Key(tv::kbCtrlDel);
       }},
      {"copy-insert",
       [](Undo& u) {
         u.Answers["CopyDlg"] = [](std::uint8_t* b) { PutCut(b, 0, 0, 0); };
         // Copying leaves the program as it is, so the copy and the insert together make one undo
         // step.
         u.Key(tv::kbCtrlC);
         u.Answers["InsertDlg"] = [](std::uint8_t* b) {
           b[2] = 2;  // a new merge area
           tv::PutRecWord(b + 3, 1);
           b[5] = 5;
           tv::PutRecWord(b + 6, 1000);
         };
         u.Key(tv::kbCtrlV);
       }},
      {"renum",
       [](Undo& u) {
         u.Answers["Renum"] = [](std::uint8_t* b) {
           model::RenDlgRec r;
           // The record holds the mode as one less than the constant. Fields not set here keep the
           // defaults of RenDlgRec.
           r.Modus = model::rnDiff - 1;
           r.ZAnfZ = 100;
           r.Diff = 100;
           PutRenum(b, r);
         };
         u.Key(tv::kbCtrlR);
       }},
      {"renum-refused",
       [](Undo& u) {
         u.Answers["Renum"] = [](std::uint8_t* b) {
           model::RenDlgRec r;
           r.QAnfZ = r.QEndZ = 10;
           r.ZAnfZ = 20;  // occupied
           PutRenum(b, r);
         };
         u.Key(tv::kbCtrlR);
       }},
      {"basis",
       [](Undo& u) {
         u.Answers["BasisAdrDlg"] = [](std::uint8_t* b) { tv::PutRecWord(b, 0x9000); };
         u.Command(ui::cmChgBasisAdr);
       }},
      {"replace",
       [](Undo& u) {
         u.Answers["ReplaceDlg"] = [](std::uint8_t* b) {
           PutText(b, "=");
           // The first string field takes 256 bytes, a length byte and 255 characters, so the
           // replacement starts at offset 256.
           PutText(b + 256, "==");
         };
         u.Command(ui::cmReplace);
       }},
  };
  return actions;
}

struct TSequence {
  std::vector<std::string> Actions;
  int Steps;  // the changes among them: a refused one is none
};

class UndoSequences : public Undo, public ::testing::WithParamInterface<TSequence> {};

TEST_P(UndoSequences, EveryUndoKeyGoesBackAndEveryRedoKeyForwardByteForByte) {
  // states[i] is the program after i real changes, and states[0] the one the window started with.
  std::vector<std::string> states = {Bytes()};
  for (const std::string& name : GetParam().Actions) {
    Actions().at(name)(*this);
    // An action that changes nothing adds no state, and the history must agree. After "renum"
    // there are two states and one step; after "renum-refused" there are still two and one. An
    // empty step or a lost one fails here, under the name of the action.
    if (Bytes() != states.back()) states.push_back(Bytes());
    EXPECT_EQ(E->History.UndoCount() + 1, static_cast<int>(states.size())) << name;
  }
  // This checks the table itself: an action that silently stopped working would otherwise only
  // shorten the test.
  ASSERT_EQ(static_cast<int>(states.size()) - 1, GetParam().Steps);
  // Ctrl-Z, Alt-Backspace and the menu command in turn.
  for (std::size_t i = states.size() - 1, n = 0; i > 0; --i, ++n) {
    // The index n picks the key while i walks back: four changes are undone with Ctrl-Z,
    // Alt-Backspace, the command and Ctrl-Z again.
    if (n % 3 == 0) Key(tv::kbCtrlZ);
    if (n % 3 == 1) Key(tv::kbAltBack, tv::kbAltShift);
    if (n % 3 == 2) Command(ui::cmUndo);
    EXPECT_EQ(Bytes(), states[i - 1]) << "undo to state " << i - 1;
    // The scroll range must shrink and grow with the program, or the cursor could reach rows that
    // are gone.
    EXPECT_EQ(E->Limit.Y, E->Prg->GetAnzLine());
  }
  EXPECT_FALSE(E->Modified);  // back where the window started
  EXPECT_FALSE(TView::CommandEnabled(ui::cmUndo));
  for (std::size_t i = 1; i < states.size(); ++i) {
    // Odd steps are redone with Shift-Alt-Backspace, even ones with the menu command.
    if (i % 2)
      Key(tv::kbAltBack, tv::kbAltShift | tv::kbLeftShift);
    else
      Command(ui::cmRedo);
    EXPECT_EQ(Bytes(), states[i]) << "redo to state " << i;
  }
  EXPECT_TRUE(E->Modified);
  EXPECT_FALSE(TView::CommandEnabled(ui::cmRedo));
}

INSTANTIATE_TEST_SUITE_P(Table, UndoSequences,
                         ::testing::Values(TSequence{{"type", "edit", "delete-line", "type"}, 4},
                                           // The second block is gone when it is to be deleted.
                                           TSequence{{"cut", "copy-insert", "delete-block", "cut-area"}, 3},
                                           TSequence{{"renum", "renum-refused", "basis", "replace"}, 3},
                                           TSequence{{"replace", "cut-area", "renum", "edit", "copy-insert", "basis"},
                                                     6}));

TEST_F(Undo, ARefusedRenumberIsNoStep) {
  Actions().at("renum-refused")(*this);
  EXPECT_EQ(host->Boxes.size(), 1u);  // the target box
  EXPECT_FALSE(E->History.CanUndo());
  EXPECT_FALSE(TView::CommandEnabled(ui::cmUndo));
}

TEST_F(Undo, TheCommandsSayWhetherThereIsSomethingToUndoOrRedo) {
  EXPECT_FALSE(TView::CommandEnabled(ui::cmUndo));
  EXPECT_FALSE(TView::CommandEnabled(ui::cmRedo));
  Actions().at("type")(*this);
  EXPECT_TRUE(TView::CommandEnabled(ui::cmUndo));
  EXPECT_FALSE(TView::CommandEnabled(ui::cmRedo));
  Key(tv::kbCtrlZ);
  EXPECT_FALSE(TView::CommandEnabled(ui::cmUndo));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmRedo));
  // Another window has a history of its own.
  ui::TBasicEdit* other = NewWindow();
  // Enabled commands are kept for the program as a whole, not per window, so they must be set anew
  // whenever another editor becomes active. Selecting the first window brings its redo back.
  EXPECT_FALSE(TView::CommandEnabled(ui::cmRedo));
  E->Owner->Select();
  EXPECT_TRUE(TView::CommandEnabled(ui::cmRedo));
  delete other->Owner;
  delete E->Owner;
  // With both editors gone nothing may stay enabled, even though the first one still had a step to
  // redo.
  EXPECT_FALSE(TView::CommandEnabled(ui::cmUndo));
  EXPECT_FALSE(TView::CommandEnabled(ui::cmRedo));
}

TEST_F(Undo, SavingKeepsTheHistoryAndTheModifiedMarkFollowsIt) {
  Actions().at("type")(*this);
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/UNDO.SBS"});
  Command(ui::cmSave);
  // The save happens after step 1, and from then on the mark compares against that position: step
  // 2 is modified, back at 1 it is not, at 0 it is, and redoing to 1 clears it again.
  ASSERT_FALSE(E->Modified);
  EXPECT_TRUE(E->History.CanUndo());
  Actions().at("delete-line")(*this);
  EXPECT_TRUE(E->Modified);
  Key(tv::kbCtrlZ);
  EXPECT_FALSE(E->Modified);  // the program as saved
  Key(tv::kbCtrlZ);
  EXPECT_TRUE(E->Modified);
  Key(tv::kbAltBack, tv::kbAltShift | tv::kbLeftShift);
  EXPECT_FALSE(E->Modified);
  EXPECT_EQ(ReadFile(Dir() + "/UNDO.SBS"), Bytes());
}

TEST_F(Undo, TheCursorGoesToTheRowThatChanged) {
  for (int i = 50; i < 90; ++i) E->Prg->Area(0)->InsLine(uitest::Line(std::to_string(i) + " A=" + std::to_string(i)));
  E->RowsChanged(E->Prg->GetAnzLine());
  Row(35);
  Key(tv::kbCtrlY);
  // The cursor leaves for the top first; otherwise it would be on row 35 without undo having moved
  // it.
  Key(tv::kbCtrlPgUp);
  Key(tv::kbCtrlZ);
  EXPECT_EQ(E->CurrentRow(), 35);
  EXPECT_GE(E->Cursor.Y, 0);
  EXPECT_LT(E->Cursor.Y, E->Size.Y);  // in sight
  Key(tv::kbCtrlPgUp);
  Key(tv::kbAltBack, tv::kbAltShift | tv::kbLeftShift);
  EXPECT_EQ(E->CurrentRow(), 35);
}

TEST_F(Undo, AnImportIntoTheWindowIsUndoneToWhatItStartedWith) {
  WriteFile("IN.ASC", "10 PRINT \"IMPORT\"\r\n20 END\r\n");
  host->FileAnswers.push_back({tv::cmOK, Dir() + "/IN.ASC"});
  app->ImportFile();
  ui::TBasicEdit* w = ActiveWindow()->Editor;
  ASSERT_NE(w, E);
  ASSERT_EQ(w->Prg->GetAnzLine(), 2);
  EXPECT_TRUE(w->Modified);
  // The command is sent to the new window's editor by hand, because the Command helper always
  // addresses E.
  tv::Message(w, tv::evCommand, ui::cmUndo, nullptr);
  EXPECT_EQ(w->Prg->GetAnzLine(), 0);
  EXPECT_FALSE(w->Modified);
  tv::Message(w, tv::evCommand, ui::cmRedo, nullptr);
  EXPECT_EQ(Rows(*w), Texts({"10 PRINT \"IMPORT\"", "20 END"}));
}

}  // namespace
