// Cut, copy, delete and insert through their dialog records, with the
// clipboard rules and the enabling of cmInsert and cmClipBoard.
#include <gtest/gtest.h>

#include <cstring>

#include "model/constants.h"
#include "support/app_programs.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;
using tv::TView;

struct TCut {
  std::uint16_t AnfZ = 0, EndZ = 0;
  std::uint8_t Merge = 0;
};

class Block : public uitest::AppTest {
 protected:
  ui::TBasicEdit* E = nullptr;
  std::vector<std::vector<std::uint8_t>> Seen;  // each record as the dialog got it

  void SetUp() override {
    AppTest::SetUp();
    Start();
    E = NewWindow();
    Fill(*E, {{"10 A=1", "20 B=2", "30 C=3", "40 D=4"}, {"5 X=5", "15 Y=6"}});
  }
  // The next CopyDlg answers with c; InsertDlg with the given bytes.
  void AnswerCut(TCut c, std::uint16_t result = tv::cmOK) {
    // The script runs after AnswerCut has returned, so the answer is captured by value.
    Script().Dialogs = [this, c, result](std::string_view key, void* data) -> std::uint16_t {
      auto* b = static_cast<std::uint8_t*>(data);
      // The record is copied before the answer overwrites it. CopyDlg has 5 bytes; 8 are read for
      // any other key, so a dialog with a shorter record must not come up under this script.
      Seen.emplace_back(b, b + (key == "CopyDlg" ? 5 : 8));
      if (key != "CopyDlg") return tv::cmCancel;
      // The last line comes first in the record, at bytes 0 and 1, then the area at byte 2 and the
      // first line at bytes 3 and 4.
      tv::PutRecWord(b, c.EndZ);
      b[2] = c.Merge;
      tv::PutRecWord(b + 3, c.AnfZ);
      return result;
    };
  }
  // Fills the 8 byte InsertDlg record: end at 0, merge at 2, modus at 3, diff at 5, anf at 6. It
  // also replaces the script of AnswerCut, so the copying has to be done before.
  void AnswerInsert(std::uint16_t anf, std::uint16_t end, std::uint8_t merge, std::uint16_t modus, std::uint8_t diff) {
    Script().Dialogs = [=, this](std::string_view key, void* data) -> std::uint16_t {
      auto* b = static_cast<std::uint8_t*>(data);
      Seen.emplace_back(b, b + 8);
      if (key != "InsertDlg") return tv::cmCancel;
      tv::PutRecWord(b, end);
      b[2] = merge;
      tv::PutRecWord(b + 3, modus);
      b[5] = diff;
      tv::PutRecWord(b + 6, anf);
      return tv::cmOK;
    };
  }
};

TEST_F(Block, CutRecordStartsAsZerosAndTakesTheRange) {
  AnswerCut({20, 30, 0});
  E->Cut();
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0], std::vector<std::uint8_t>(5, 0));
  EXPECT_EQ(host->DialogKeys.back(), "CopyDlg");
  EXPECT_EQ(ClipTexts(), Texts({"20 B=2", "30 C=3"}));
  EXPECT_EQ(Rows(*E)[1], Texts({"40 D=4"})[0]);
  // Two lines are left in each area, and one separator row stands between the areas: 2 + 1 + 2 =
  // 5.
  EXPECT_EQ(E->Limit.Y, 5);
  EXPECT_TRUE(E->Modified);
  EXPECT_TRUE(TView::CommandEnabled(ui::cmInsert));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmClipBoard));
}

TEST_F(Block, CutOfAllZerosTakesTheWholeFirstAreaAndRemovesIt) {
  AnswerCut({});
  E->Cut();
  EXPECT_EQ(ui::ClipBoard->Count(), 4);
  ASSERT_EQ(E->Prg->Count(), 1);
  // The emptied area is gone, so the second one is now area 0 and no separator row is left.
  EXPECT_EQ(Rows(*E), Texts({"5 X=5", "15 Y=6"}));
}

TEST_F(Block, CopyLeavesProgramAndModifiedAloneAndEnablesInsert) {
  const auto before = Rows(*E);
  AnswerCut({10, 20, 0});
  E->Kopieren();
  EXPECT_EQ(Rows(*E), before);
  EXPECT_FALSE(E->Modified);
  EXPECT_EQ(ClipTexts(), Texts({"10 A=1", "20 B=2"}));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmInsert));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmClipBoard));
}

TEST_F(Block, FailedCutShowsTheSourceBoxAndLeavesNoClipboard) {
  AnswerCut({10, 20, 0});
  E->Kopieren();
  ASSERT_TRUE(ui::ClipBoard);
  AnswerCut({11, 20, 0});
  E->Cut();
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("Quellbereich"), std::string::npos);
  EXPECT_EQ(ui::ClipBoard, nullptr);
  EXPECT_FALSE(TView::CommandEnabled(ui::cmInsert));
  EXPECT_FALSE(TView::CommandEnabled(ui::cmClipBoard));
  EXPECT_EQ(E->Prg->Area(0)->Count(), 4);
  EXPECT_FALSE(E->Modified);
}

TEST_F(Block, CutOrCopyOfAnAreaWithoutLinesKeepsTheClipboardAndTellsSo) {
  AnswerCut({10, 20, 0});
  E->Kopieren();
  model::TLineCollection* clip = ui::ClipBoard;
  ASSERT_TRUE(clip);
  E->Prg->Insert(new model::TLineCollection());  // merge area 2, empty
  for (bool cut : {false, true}) {
    // The whole of an empty area is asked for. Unlike a range that is not found, this leaves the
    // old clipboard in place.
    AnswerCut({0, 0, 2});
    if (cut)
      E->Cut();
    else
      E->Kopieren();
    // Comparing pointers shows that the collection was kept, not rebuilt with equal lines.
    EXPECT_EQ(ui::ClipBoard, clip);
    EXPECT_EQ(ClipTexts(), Texts({"10 A=1", "20 B=2"}));
  }
  EXPECT_EQ(host->Boxes, (std::vector<std::string>(2, "Im Bereich stehen keine Zeilen.")));
  EXPECT_TRUE(TView::CommandEnabled(ui::cmInsert));
  EXPECT_FALSE(E->Modified);
}

TEST_F(Block, CancelledDialogChangesNothing) {
  // The record is filled in all the same, so the test fails if the command ignores the cancel
  // result.
  AnswerCut({10, 20, 0}, tv::cmCancel);
  E->Cut();
  EXPECT_EQ(ui::ClipBoard, nullptr);
  EXPECT_EQ(E->Prg->Area(0)->Count(), 4);
}

TEST_F(Block, DeleteRemovesTheLinesAndKeepsTheClipboard) {
  AnswerCut({5, 5, 0});
  E->Kopieren();  // no line 5 in area 0: nothing copied
  EXPECT_EQ(ui::ClipBoard, nullptr);
  // Line numbers count within their area: 5 is missing in area 0 but present in area 1.
  AnswerCut({5, 5, 1});
  E->Kopieren();
  AnswerCut({20, 40, 0});
  E->Delete();
  EXPECT_EQ(ClipTexts(), Texts({"5 X=5"}));
  EXPECT_EQ(E->Prg->Area(0)->Count(), 1);
  EXPECT_TRUE(E->Modified);
  EXPECT_TRUE(TView::CommandEnabled(ui::cmInsert));
}

TEST_F(Block, InsertRecordPresetsTheStepAndTwoInsertsGiveTwoCopies) {
  AnswerCut({10, 20, 0});
  E->Kopieren();
  // Drops the CopyDlg record, so that Seen[0] is the one from InsertDlg.
  Seen.clear();
  AnswerInsert(100, 0, 0, 0, 10);
  E->Insert();
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0], (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 10, 0, 0}));
  AnswerInsert(200, 0, 0, 0, 10);
  E->Insert();
  // Area 0 grows from 4 to 8 lines, followed by one separator row and the 2 lines of area 1.
  EXPECT_EQ(Rows(*E).size(), 8u + 1 + 2);
  EXPECT_EQ(Rows(*E)[4], Texts({"100 A=1"})[0]);
  // Rows 4 to 7 hold 100, 110, 200 and 210, so the last line of the second copy is at index 7.
  EXPECT_EQ(Rows(*E)[7], Texts({"210 B=2"})[0]);
  EXPECT_EQ(ui::ClipBoard->Count(), 2);  // the clipboard keeps its lines
  EXPECT_TRUE(E->Modified);
}

TEST_F(Block, InsertModesNumberTheCopies) {
  AnswerCut({10, 40, 0});
  E->Kopieren();
  AnswerInsert(1000, 0, 1, 1, 5);  // fixed step 5 into area 1
  E->Insert();
  // Four lines from 1000 in steps of 5 end at 1015. Area 1 is the last one, so that line is also
  // the last row.
  EXPECT_EQ(Rows(*E).back(), Texts({"1015 D=4"})[0]);
  AnswerInsert(100, 200, 2, 2, 0);  // spread over 100..200 into a new area
  E->Insert();
  ASSERT_EQ(E->Prg->Count(), 3);
  // Four lines have three gaps over a span of 100, so the second gets 100 + 33 = 133 and the last
  // lands exactly on 200.
  EXPECT_EQ(E->Prg->Area(2)->LineAt(1)->GetNummer(), 133);
  EXPECT_EQ(E->Prg->Area(2)->LineAt(3)->GetNummer(), 200);
}

TEST_F(Block, InsertIntoAnOccupiedRangeShowsTheTargetBox) {
  AnswerCut({10, 20, 0});
  E->Kopieren();
  AnswerInsert(30, 0, 0, 0, 10);
  E->Insert();
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("Ziel"), std::string::npos);
  EXPECT_EQ(E->Prg->Area(0)->Count(), 4);
}

TEST_F(Block, InsertWithoutClipboardChangesNoLineButMarksModified) {
  AnswerInsert(100, 0, 0, 0, 10);
  E->Insert();
  EXPECT_EQ(E->Prg->Area(0)->Count(), 4);
  EXPECT_TRUE(E->Modified);
  EXPECT_TRUE(host->Boxes.empty());
}

TEST_F(Block, OpenClipboardWindowFollowsEachNewClipboard) {
  AnswerCut({10, 20, 0});
  E->Kopieren();
  app->ShowClip();
  ui::TBasicWindow* clip = ActiveWindow();
  ASSERT_NE(dynamic_cast<ui::TClipWindow*>(clip), nullptr);
  // ShowClip made the clipboard window active; the program window has to be in front again before
  // cutting from it.
  E->Owner->Select();
  AnswerCut({30, 40, 0});
  E->Cut();
  EXPECT_EQ(Rows(*clip->Editor), Texts({"30 C=3", "40 D=4"}));
  AnswerCut({99, 99, 0});
  E->Cut();  // refused: the window shows an empty clipboard, not a freed one
  EXPECT_EQ(ui::ClipBoard, nullptr);
  EXPECT_TRUE(Rows(*clip->Editor).empty());
  // With the window closed and no clipboard left, there is nothing for cmClipBoard to show.
  delete clip;
  EXPECT_FALSE(TView::CommandEnabled(ui::cmClipBoard));
}

// A failed cut leaves the open clipboard window with an empty collection of
// its own; a line typed there must not live in a collection no clipboard
// command can reach.
TEST_F(Block, ALineTypedIntoTheClipboardWindowShowingNoClipboardBecomesTheClipboard) {
  app->ShowClip();
  ui::TBasicWindow* clip = ActiveWindow();
  E->Owner->Select();
  AnswerCut({99, 99, 0});
  E->Cut();
  ASSERT_EQ(ui::ClipBoard, nullptr);
  clip->Select();
  Script().Dialogs = [](std::string_view key, void* data) -> std::uint16_t {
    if (key != "InputLine") return tv::cmCancel;
    auto* b = static_cast<std::uint8_t*>(data);
    // The record is a string with its length in front: byte 0 holds 6, then come six characters
    // without an ending zero.
    b[0] = 6;
    std::memcpy(b + 1, "20 B=2", 6);
    return tv::cmOK;
  };
  tv::TEvent ev = tv::TEvent::Command(ui::cmNewLine);
  clip->Editor->HandleEvent(ev);
  ASSERT_NE(ui::ClipBoard, nullptr);
  // Both must be the same object, or lines typed in the window would not be what Insert uses.
  EXPECT_EQ(clip->Editor->Prg->Area(0), ui::ClipBoard);
  E->Owner->Select();
  EXPECT_TRUE(TView::CommandEnabled(ui::cmInsert));
}

TEST_F(Block, RealDialogCarriesTheCommandsTitle) {
  E->Cut();  // no input: the dialog is drawn, then cancelled
  bool seen = false;
  for (int y = 0; y < 25; ++y) seen = seen || drv->Text(y).find("Ausschneiden") != std::string::npos;
  EXPECT_TRUE(seen);
  E->Delete();
  seen = false;
  // The umlaut may be read back as two UTF-8 bytes or as one single byte, so either spelling will
  // do.
  for (int y = 0; y < 25; ++y)
    seen = seen || drv->Text(y).find("L\xC3\xB6schen") != std::string::npos ||
           drv->Text(y).find("L\x94schen") != std::string::npos;
  EXPECT_TRUE(seen);
}

}  // namespace

namespace {

class NoBlockResources : public uitest::AppTest {};

TEST_F(NoBlockResources, BlockCommandsWithoutTheirDialogsDoNothing) {
  Start(false);
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 A=1", "20 B=2"}});
  // The clipboard is filled by hand, as copying needs the dialog. With a line waiting there, an
  // Insert that went ahead without its dialog would show up in the rows.
  ui::ClipBoard = new model::TLineCollection();
  ui::ClipBoard->InsLine(uitest::Line("5 C=3"));
  model::TLineCollection* clip = ui::ClipBoard;
  e->Cut();
  e->Kopieren();
  e->Delete();
  e->Insert();
  e->GoToLine();
  EXPECT_EQ(ui::ClipBoard, clip);
  EXPECT_EQ(Rows(*e), Texts({"10 A=1", "20 B=2"}));
  // Modified stays false even after Insert, which would set it once its dialog had been confirmed.
  EXPECT_FALSE(e->Modified);
}

}  // namespace
