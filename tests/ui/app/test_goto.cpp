// Go to line: the record with the label list and the current number, the
// merge area searched from lines, separator rows and rows past the end, and
// where the view scrolls.
#include <gtest/gtest.h>

#include <string>

#include "model/labels.h"
#include "support/app_programs.h"
#include "tv/dialogs/dialog.h"
#include "ui/app/globals.h"
#include "ui/controls/select.h"

namespace {

using namespace uictl;

// Sends the cursor to line numbers through the go-to dialog and checks which row it reaches and
// how far the view scrolls. SetUp builds 45 rows: area 0 in rows 0 to 3, the separator in row 4,
// and area 1 in rows 5 to 44. PlaceOn sets the starting row, which decides the area searched
// first, and Answer installs the reply and records the labels and number offered; both come before
// GoToLine.
class GoTo : public uitest::AppTest {
 protected:
  ui::TBasicEdit* E = nullptr;
  // Starts at a value no line number has, so a dialog that never ran is not mistaken for one that
  // offered 0.
  std::uint32_t Offered = 0xFFFFFFFF;
  std::vector<std::string> Labels;

  void SetUp() override {
    AppTest::SetUp();
    Start();
    E = NewWindow();
    // Area 0: four lines; area 1: forty lines 10, 20, ..., 400, two labelled.
    Fill(*E, {{"1 A=1", "2 \"ZZ\" B=2", "3 C=3", "4 D=4"}, {}});
    for (int i = 1; i <= 40; ++i) {
      std::string t = std::to_string(i * 10) + (i == 11 ? " \"MITTE\" X=1" : i == 40 ? " \"ENDE\" Y=2" : " Z=3");
      E->Prg->Area(1)->InsLine(uitest::Line(t));
    }
    // The lines went straight into the program, so the view has to be given the new count, 4 + 1 +
    // 40 = 45.
    E->RowsChanged(E->Prg->GetAnzLine());
  }
  // Answers the go-to dialog with nr; records what it was offered.
  void Answer(std::uint16_t nr, std::uint16_t result = tv::cmOK) {
    Script().Dialogs = [=, this](std::string_view key, void* data) -> std::uint16_t {
      if (key != "GotoDlg") return tv::cmCancel;
      auto* b = static_cast<std::uint8_t*>(data);
      // The record begins with a pointer to the label list, followed by the number. The pointer is
      // null when the program has no labels, hence the check in the loop.
      auto* list = static_cast<model::TLabelCollection*>(tv::GetRecPtr(b));
      Labels.clear();
      for (int i = 0; list && i < list->Count(); ++i) Labels.push_back(list->LabelAt(i).Lab);
      Offered = tv::GetRecLong(b + tv::RecPtrSize);
      tv::PutRecLong(b + tv::RecPtrSize, 0xABCD0000u | nr);  // only the low half counts
      return result;
    };
  }
  void PlaceOn(int row) {
    // Scrolled to the top first, so that the cursor's position within the view equals the row in
    // the program.
    E->ScrollTo(0, 0);
    E->SetCursor(3, row);
  }
};

TEST_F(GoTo, OffersTheLabelsInTextOrderAndTheCurrentNumber) {
  PlaceOn(1);
  Answer(3);
  E->GoToLine();
  EXPECT_EQ(Offered, 2u);
  // Sorted by label text; by line number ZZ would come first.
  EXPECT_EQ(Labels, (std::vector<std::string>{"ENDE", "MITTE", "ZZ"}));
  EXPECT_EQ(E->Delta.Y, 2);
  EXPECT_EQ(E->Cursor, (tv::TPoint{3, 0}));
}

TEST_F(GoTo, LineOfTheSecondAreaIsFiveRowsPlusItsPosition) {
  PlaceOn(6);  // line 20 of area 1
  Answer(110);
  E->GoToLine();
  EXPECT_EQ(Offered, 20u);
  EXPECT_EQ(E->Delta.Y, 5 + 10);
  EXPECT_EQ(E->Cursor.Y, 0);
}

TEST_F(GoTo, SeparatorRowOffersZeroAndSearchesTheAreaBelow) {
  PlaceOn(4);
  Answer(10);
  E->GoToLine();
  EXPECT_EQ(Offered, 0u);
  EXPECT_EQ(E->Delta.Y, 5);
}

TEST_F(GoTo, OnlyTheCurrentAreaIsSearched) {
  PlaceOn(6);
  Answer(3);  // line 3 lies in area 0
  E->GoToLine();
  EXPECT_EQ(E->Delta.Y, 0);
  EXPECT_EQ(E->Cursor, (tv::TPoint{3, 6}));
}

// A label of another merge area, chosen from the list, leads to its line.
TEST_F(GoTo, ALabelOfAnotherMergeAreaLeadsThere) {
  PlaceOn(6);  // area 1
  Answer(2);   // ZZ, line 2 of area 0
  E->GoToLine();
  EXPECT_EQ(E->Delta.Y + E->Cursor.Y, 1);
  EXPECT_TRUE(host->Boxes.empty());
}

TEST_F(GoTo, ANumberFoundNowhereIsTold) {
  PlaceOn(6);
  Answer(15);
  E->GoToLine();
  EXPECT_EQ(E->Cursor, (tv::TPoint{3, 6}));
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("Zeile 15 gibt es im MERGE-Bereich 1 nicht."), std::string::npos) << host->Boxes[0];
}

TEST_F(GoTo, RowPastTheEndSearchesTheLastArea) {
  Fill(*E, {{"1 A=1"}, {"7 B=2"}});
  // The program has three rows, 0 to 2, so row 10 lies behind its end; no current number can be
  // offered and the last area is searched.
  PlaceOn(10);
  Answer(7);
  E->GoToLine();
  EXPECT_EQ(Offered, 0u);
  EXPECT_EQ(E->Cursor.Y, 2);
}

TEST_F(GoTo, MissingNumberOrCancelChangesNothing) {
  PlaceOn(6);
  Answer(15);
  E->GoToLine();
  EXPECT_EQ(E->Cursor, (tv::TPoint{3, 6}));
  Answer(110, tv::cmCancel);
  E->GoToLine();
  EXPECT_EQ(E->Cursor, (tv::TPoint{3, 6}));
  EXPECT_FALSE(E->Modified);
}

TEST_F(GoTo, LastPageStopsAtTheLimitAndTheCursorStillFindsTheLine) {
  PlaceOn(6);
  Answer(400);
  E->GoToLine();
  const int maxDy = E->Limit.Y - E->Size.Y;
  EXPECT_EQ(E->Delta.Y, maxDy);
  EXPECT_EQ(E->Delta.Y + E->Cursor.Y, 44);
  EXPECT_EQ(E->Cursor.X, 3);
}

TEST_F(GoTo, ProgramWithoutLabelsOffersNoList) {
  Fill(*E, {{"10 A=1"}});
  Answer(10);
  bool nullList = false;
  Script().Dialogs = [&](std::string_view, void* data) -> std::uint16_t {
    nullList = tv::GetRecPtr(data) == nullptr;
    return tv::cmCancel;
  };
  E->GoToLine();
  EXPECT_TRUE(nullList);
}

TEST_F(GoTo, ResourceDialogHasTheChooserBeforeItsField) {
  auto d = ui::ResFile->GetAs<tv::TDialog>("GotoDlg");
  ASSERT_TRUE(d);
  // The dialog transfers the list pointer and a two-byte number, though the record that GoToLine
  // passes has four bytes for the number; Answer fills the upper half with junk for that reason.
  EXPECT_EQ(d->DataSize(), tv::RecPtrSize + 2);
  ui::TSelect* sel = nullptr;
  d->ForEach([&](tv::TView* v) {
    if (auto* s = dynamic_cast<ui::TSelect*>(v)) sel = s;
  });
  ASSERT_NE(sel, nullptr);
  ASSERT_NE(sel->Link, nullptr);
  model::TLabelCollection list(1, 1);
  std::uint8_t rec[tv::RecPtrSize + 4] = {};
  tv::PutRecPtr(rec, &list);
  tv::PutRecWord(rec + tv::RecPtrSize, 4711);
  d->SetData(rec);
  // The chooser works on the caller's list itself, not on a copy.
  EXPECT_EQ(sel->Items, &list);
  EXPECT_EQ(sel->Link->Data(), "4711");
  EXPECT_EQ(sel->Link->GetBounds().B.X, sel->GetBounds().A.X);  // right beside it
}

}  // namespace
