// Typing, editing and deleting single lines, through the real line dialog.
#include "support/app_fixture.h"
#include "tv/objects/data_record.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

// Types, replaces and deletes single program lines through a window's editor, checking the stored
// text, the Modified flag and the boxes shown to the user. The first test runs the real dialog
// from queued keys; most later ones swap it for a hook that hands out prepared texts and notes
// what the field showed. NewLine, EditLine and DelLine give back the number of rows afterwards,
// separator rows included. A refused text is offered again, so one call may use up several
// prepared texts.
class LineEditing : public AppTest {};

TEST_F(LineEditing, TypedDigitOpensTheDialogWithIt) {
  Start();
  ui::TBasicEdit* e = NewWindow();
  ASSERT_NE(e, nullptr);
  // All keys are queued before Pump: the 1 opens the dialog, which then takes the other characters
  // and the Enter from the same queue.
  for (char c : std::string("10 PRINT 5")) drv->InjectChar(static_cast<std::uint8_t>(c));
  drv->InjectKey(tv::kbEnter);
  Pump();
  ASSERT_EQ(e->Prg->GetAnzLine(), 1);
  EXPECT_EQ(e->Prg->GetAt(0), "10:PRINT 5");
  EXPECT_TRUE(e->Modified);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Answers the line dialog with the given texts in turn (cmCancel after).
class ScriptedLines : public AppTest {
 protected:
  ui::TBasicEdit* Open() {
    Start();
    ui::TBasicEdit* e = NewWindow();
    auto& h = Script();
    h.Dialogs = [this](std::string_view key, void* rec) -> std::uint16_t {
      // The record is a string with its length in b[0] and its characters from b + 1.
      auto* b = static_cast<std::uint8_t*>(rec);
      if (key == "InputLine") {
        shown.emplace_back(reinterpret_cast<char*>(b + 1), b[0]);
        // With no text left the dialog is cancelled; an OK here could have a refused text offered
        // without end.
        if (answers.empty()) return tv::cmCancel;
        const std::string t = answers.front();
        answers.erase(answers.begin());
        b[0] = static_cast<std::uint8_t>(t.size());
        std::copy(t.begin(), t.end(), b + 1);
        return tv::cmOK;
      }
      return app->ExecResDialog(key, rec);
    };
    return e;
  }
  std::vector<std::string> answers, shown;
};

TEST_F(ScriptedLines, BlankOpensAnEmptyDialog) {
  ui::TBasicEdit* e = Open();
  answers = {"10 A=1"};
  drv->InjectChar(' ');
  Pump();
  EXPECT_EQ(shown, std::vector<std::string>{""});
  EXPECT_EQ(e->Prg->GetAnzLine(), 1);
}

TEST_F(ScriptedLines, SameNumberReplaces) {
  ui::TBasicEdit* e = Open();
  answers = {"10 A=1", "10 B=2"};
  e->NewLine(0);
  EXPECT_EQ(e->NewLine(0), 1);
  EXPECT_EQ(e->Prg->GetAt(0), "10:B=2");
}

TEST_F(ScriptedLines, EditingRenumbersOrDeletes) {
  ui::TBasicEdit* e = Open();
  e->Prg->Area(0)->InsLine(Line("20 A=1"));
  answers = {"25 A=1"};
  EXPECT_EQ(e->EditLine(0), 2);
  EXPECT_EQ(shown.back(), "20:A=1");
  EXPECT_EQ(e->Prg->GetAt(0), "20:A=1");
  answers = {"20"};
  EXPECT_EQ(e->EditLine(0), 1);
  EXPECT_EQ(e->Prg->GetAt(0), "25:A=1");
}

TEST_F(ScriptedLines, CancelAndInvalidNumbersChangeNothing) {
  ui::TBasicEdit* e = Open();
  EXPECT_EQ(e->NewLine(0), 0);
  // The first call uses up both texts, each refused and offered again, and ends with the cancel;
  // the second call is cancelled at once. 65280 is one past the highest line number.
  answers = {"A=1", "65280 A=1"};
  EXPECT_EQ(e->NewLine(0), 0);
  EXPECT_EQ(e->NewLine(0), 0);
  EXPECT_FALSE(e->Modified);
}

TEST_F(ScriptedLines, TooLongIsRefusedWithAMessageAndOfferedAgain) {
  ui::TBasicEdit* e = Open();
  std::string longText = "10 A$=\"" + std::string(247, 'X') + "\"";
  ASSERT_EQ(longText.size(), 255u);
  answers = {longText};
  EXPECT_EQ(e->NewLine(0), 0);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("zu lang"), std::string::npos);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], longText);
}

// Abbreviations make a text form longer than the dialog's 255 characters;
// confirming the cut-off text must not replace the line with its start.
TEST_F(ScriptedLines, LineLongerThanTheDialogIsNotCutByEditing) {
  ui::TBasicEdit* e = Open();
  std::string typed = "10 ";
  // The typed text has only 3 + 60 * 3 = 183 characters; the text form spells the abbreviations
  // out.
  for (int i = 0; i < 60; ++i) typed += "P.:";
  e->Prg->Area(0)->InsLine(Line(typed));
  const std::string stored(e->Prg->Area(0)->LineAt(0)->Data());
  ASSERT_GT(e->Prg->GetAt(0).size(), 255u);  // the whole text form, longer than the dialog
  host->Dialogs = [this](std::string_view key, void* rec) -> std::uint16_t {
    if (key == "InputLine") shown.emplace_back("opened");
    (void)rec;
    return tv::cmOK;  // OK on whatever the dialog shows
  };
  EXPECT_EQ(e->EditLine(0), 1);
  EXPECT_EQ(e->Prg->Area(0)->LineAt(0)->Data(), stored);
  EXPECT_FALSE(e->Modified);
  EXPECT_TRUE(shown.empty());
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("zu lang"), std::string::npos);
}

TEST_F(ScriptedLines, DeletingKeepsAnEmptyMergeArea) {
  ui::TBasicEdit* e = Open();
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  e->Prg->Area(0)->InsLine(Line("20 A=2"));
  e->Prg->Insert(new model::TLineCollection());
  e->Prg->Area(1)->InsLine(Line("5 B=1"));
  EXPECT_EQ(e->DelLine(3), 3);
  EXPECT_EQ(e->Prg->Count(), 2);
  EXPECT_TRUE(e->Modified);
  // A separator row and rows past the end are left alone.
  EXPECT_EQ(e->DelLine(2), 3);
  EXPECT_EQ(e->DelLine(9), 3);
  EXPECT_EQ(e->EditLine(2), 3);
  EXPECT_TRUE(shown.empty());
}

TEST_F(ScriptedLines, NewLineMergeAreaByRow) {
  ui::TBasicEdit* e = Open();
  e->Prg->Area(0)->InsLine(Line("10 A=1"));
  e->Prg->Insert(new model::TLineCollection());
  e->Prg->Area(1)->InsLine(Line("5 B=1"));
  EXPECT_EQ(e->MergeForNewLine(0), 0);
  EXPECT_EQ(e->MergeForNewLine(1), 1);  // the separator row in front of area 1
  EXPECT_EQ(e->MergeForNewLine(2), 1);
  EXPECT_EQ(e->MergeForNewLine(7), 1);  // below the last row: the last area
  // The lines went into Prg behind the editor's back; it is told of the three rows before the
  // cursor goes to the separator in row 1.
  e->RowsChanged(3);
  e->SetCursor(0, 1);
  answers = {"7 C=1"};
  drv->InjectChar('7');
  Pump();
  EXPECT_EQ(e->Prg->Area(1)->Count(), 2);
}

TEST_F(ScriptedLines, ProgramInformationOfANewProgram) {
  ui::TBasicEdit* e = Open();
  std::vector<std::uint8_t> got;
  host->Dialogs = [&](std::string_view key, void* rec) -> std::uint16_t {
    EXPECT_EQ(key, "ShowInfo");
    const auto* b = static_cast<const std::uint8_t*>(rec);
    got.assign(b, b + 16);
    return tv::cmOK;
  };
  e->ShowPrgInfo();
  // BasisAd $8200, ByteLen 2, AnzLine 0, Merge 1: four 32-bit values, low byte first.
  EXPECT_EQ(got, (std::vector<std::uint8_t>{0x00, 0x82, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_FALSE(e->Modified);
}

TEST_F(ScriptedLines, BaseAddressConfirmedUnchangedStillModifies) {
  ui::TBasicEdit* e = Open();
  std::uint16_t answer = tv::cmCancel;
  std::uint16_t seen = 0;
  // Both variables are held by reference, so the second call below answers OK and not cancel.
  host->Dialogs = [&](std::string_view, void* rec) {
    seen = tv::GetRecWord(rec);
    return answer;
  };
  e->ChgBasisAdr();
  EXPECT_EQ(seen, 0x8200);
  EXPECT_FALSE(e->Modified);
  answer = tv::cmOK;
  // The same address comes back, yet OK alone sets Modified: an unchanged value makes no
  // difference.
  e->ChgBasisAdr();
  EXPECT_TRUE(e->Modified);
  EXPECT_EQ(e->Prg->BasisAdr, 0x8200);
}

TEST_F(ScriptedLines, ATextWithoutAValidNumberIsToldAndOfferedAgain) {
  ui::TBasicEdit* e = Open();
  answers = {"65280 PRINT 1", " PRINT 1", "10 PRINT 1"};
  EXPECT_EQ(e->NewLine(0), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"", "65280 PRINT 1", " PRINT 1"}));
  EXPECT_EQ(host->Boxes, (std::vector<std::string>(2, "Die Zeile braucht eine Zeilennummer von 1 bis 65279.")));
  EXPECT_EQ(e->Prg->GetAt(0), "10:PRINT 1");
}

TEST_F(ScriptedLines, OtherRefusedTextsAreToldAndOfferedAgain) {
  ui::TBasicEdit* e = Open();
  answers = {"10 A$=\"\x81\"", "10 A$=\"a\rb\"", "   "};
  EXPECT_EQ(e->NewLine(0), 0);  // the blank field at last: nothing to store, nothing told
  ASSERT_EQ(host->Boxes.size(), 2u);
  EXPECT_NE(host->Boxes[0].find("nicht kennt"), std::string::npos) << host->Boxes[0];
  EXPECT_NE(host->Boxes[1].find("$0D"), std::string::npos) << host->Boxes[1];
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(ScriptedLines, ALinePastTheEditLimitIsStoredAndToldOnce) {
  ui::TBasicEdit* e = Open();
  // The count is one byte more than the text after the number: a quote and 83 letters give 85. The
  // second line, with 75 letters, gives 77, just the limit, and brings no box.
  const std::string over = "120 \"" + std::string(83, 'x');
  answers = {over, "130 \"" + std::string(75, 'x')};
  EXPECT_EQ(e->NewLine(0), 1);
  EXPECT_EQ(e->NewLine(0), 2);
  ASSERT_EQ(host->Boxes.size(), 1u);
  // The literals are split because a hex escape swallows every hex digit after it: the D of Der
  // and the c of chstens would become part of it.
  EXPECT_EQ(host->Boxes[0],
            "\x03Zeile 120 belegt 85 Bytes.\r\x03"
            "Der SHARP kann sie nicht bearbeiten (h\x94"
            "chstens 77).");
  EXPECT_EQ(shown.size(), 2u);  // stored at once, not offered again
}

class NoResources : public AppTest {};

TEST_F(NoResources, TypedDigitDoesNothingAndIsNotRequeued) {
  Start(false);
  ui::TBasicEdit* e = NewWindow();
  drv->InjectChar('1');
  drv->InjectChar('2');
  Pump();
  EXPECT_EQ(e->Prg->GetAnzLine(), 0);
  // A digit put back when no dialog can open would come round again and again.
  EXPECT_EQ(drv->Pending(), 0u);
}

}  // namespace
}  // namespace uitest
