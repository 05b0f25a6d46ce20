// Marking lines with Shift and the up and down keys or by dragging the
// mouse: the mark stays in one merge area, plain keys and Esc drop it, and
// the block dialogs open with the marked range.
#include <gtest/gtest.h>

#include "model/renum_record.h"
#include "support/app_programs.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;

class Mark : public uitest::AppTest {
 protected:
  ui::TBasicEdit* E = nullptr;
  std::map<std::string, std::vector<std::uint8_t>> Seen;  // each dialog's record as it opened

  void SetUp() override {
    AppTest::SetUp();
    Start();
    E = NewWindow();
    // Rows: 0..3 area 0, 4 the separator, 5..6 area 1.
    Fill(*E, {{"10 A=1", "20 B=2", "30 C=3", "40 D=4"}, {"5 X=5", "15 Y=6"}});
    Script().Dialogs = [this](std::string_view key, void* data) -> std::uint16_t {
      const std::size_t size = key == "Renum" ? 14 : key == "InsertDlg" ? 8 : 5;
      auto* b = static_cast<std::uint8_t*>(data);
      Seen[std::string(key)].assign(b, b + size);
      return tv::cmCancel;
    };
  }
  void Key(std::uint16_t key, std::uint8_t shift = 0) {
    tv::TEvent ev = tv::TEvent::Key(key, shift);
    E->HandleEvent(ev);
  }
  void ShiftKey(std::uint16_t key) { Key(key, tv::kbLeftShift); }
  std::pair<int, int> Marked() const { return {E->MarkA, E->MarkE}; }
  // The screen row of a program row (the view starts below the frame).
  int ScreenRow(int row) const { return E->MakeGlobal({0, row - E->Delta.Y}).Y; }
};

TEST_F(Mark, ShiftWithUpAndDownMarksLinesOfOneArea) {
  E->GoToRow(1);
  ShiftKey(tv::kbDown);
  ShiftKey(tv::kbDown);
  EXPECT_EQ(Marked(), std::make_pair(1, 3));
  ShiftKey(tv::kbDown);  // the separator is not marked, nor is the cursor put there
  EXPECT_EQ(Marked(), std::make_pair(1, 3));
  EXPECT_EQ(E->CurrentRow(), 3);
  ShiftKey(tv::kbUp);
  ShiftKey(tv::kbUp);
  ShiftKey(tv::kbUp);
  EXPECT_EQ(Marked(), std::make_pair(1, 0));
  ShiftKey(tv::kbPgDn);
  EXPECT_EQ(Marked(), std::make_pair(1, 3));
  // Drawn in the selection colour, the rest as normal text.
  app->Redraw();
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(drv->Cell(4, ScreenRow(row)).Attr, row >= 1 && row <= 3 ? 0x71 : 0x1E) << row;
  EXPECT_EQ(E->MarkedBlock()->AnfZ, 20);
  EXPECT_EQ(E->MarkedBlock()->EndZ, 40);
}

TEST_F(Mark, EscAndPlainCursorKeysDropTheMark) {
  for (std::uint16_t plain : {tv::kbEsc, tv::kbDown, tv::kbHome, tv::kbCtrlPgUp}) {
    E->GoToRow(5);
    ShiftKey(tv::kbDown);
    ASSERT_TRUE(E->HasMark());
    Key(plain);
    EXPECT_FALSE(E->HasMark()) << plain;
  }
}

TEST_F(Mark, DraggingTheMouseMarksAndAClickDrops) {
  app->Redraw();
  drv->InjectMouseDown(5, ScreenRow(0));
  drv->InjectMouseMove(5, ScreenRow(2), tv::mbLeftButton);
  drv->InjectMouseMove(5, ScreenRow(6), tv::mbLeftButton);  // into the next area: held at the last line
  drv->InjectMouseUp(5, ScreenRow(6));
  Pump();
  EXPECT_EQ(Marked(), std::make_pair(0, 3));
  drv->InjectMouseDown(5, ScreenRow(1));
  drv->InjectMouseUp(5, ScreenRow(1));
  Pump();
  EXPECT_FALSE(E->HasMark());
  EXPECT_EQ(E->CurrentRow(), 1);
}

TEST_F(Mark, TheBlockDialogsOpenWithTheMarkedRange) {
  E->GoToRow(6);
  ShiftKey(tv::kbUp);  // lines 5 and 15 of area 1
  E->Cut();
  E->Kopieren();
  E->Delete();
  E->Renum();
  const std::vector<std::uint8_t> block = {15, 0, 1, 5, 0};  // EndZ, Merge, AnfZ
  EXPECT_EQ(Seen["CopyDlg"], block);
  model::RenDlgRec r = model::DecodeRenDlgRec([&] {
    std::array<std::uint8_t, model::RenDlgRecSize> a{};
    std::copy(Seen["Renum"].begin(), Seen["Renum"].end(), a.begin());
    return a;
  }());
  EXPECT_EQ(r.QAnfZ, 5);
  EXPECT_EQ(r.QEndZ, 15);
  EXPECT_EQ(r.Merge, 1);
  EXPECT_EQ(r.Diff, 10);
  EXPECT_EQ(r.ZAnfZ, 0);
  // Insert offers the line at the cursor.
  E->Insert();
  EXPECT_EQ(Seen["InsertDlg"], (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 10, 5, 0}));
}

TEST_F(Mark, WithoutAMarkTheDialogsOpenAsBefore) {
  E->GoToRow(6);
  E->Cut();
  E->Insert();
  E->Renum();
  EXPECT_EQ(Seen["CopyDlg"], std::vector<std::uint8_t>(5, 0));
  EXPECT_EQ(Seen["InsertDlg"], (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 10, 0, 0}));
  std::vector<std::uint8_t> renum(14, 0);
  renum[11] = 10;
  EXPECT_EQ(Seen["Renum"], renum);
}

}  // namespace
