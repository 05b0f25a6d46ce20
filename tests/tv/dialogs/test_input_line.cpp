// The input line as a view: keys with Shift, Ins, the mouse, scrolling
// marks, code page 437 characters and its stream form.
#include <gtest/gtest.h>

#include "dialogs_test_register.h"
#include "dialogs_test_root.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/range_validator.h"
#include "tv/views/commands.h"

namespace tv {
namespace {

using testing::TTestRoot;

// Most tests queue keys and mouse events on the root first and then call Run, which executes the
// dialog until that input is used up; the checks afterwards read the line's state. The same dialog
// can be run again with fresh input, and it keeps its text between runs. The drawing test inserts
// its dialog and redraws by hand instead, and the stream test needs no dialog.
struct Fixture {
  TTestRoot root;
  std::unique_ptr<TDialog> d = std::make_unique<TDialog>(TRect(0, 0, 40, 6), "Input");
  TInputLine* line = new TInputLine(TRect(2, 2, 12, 3), 30);  // 8 characters shown
  Fixture() {
    d->Insert(line);
    d->SelectNext(false);
  }
  void Run() { root.ExecView(d.get()); }
};

TEST(InputLineTest, ShiftArrowsSelectAndTypingReplaces) {
  Fixture f;
  f.root.Type("abcdef");
  // Two steps with Shift select "ef", which "X" replaces to give "abcdX"; Del at the start then
  // removes the "a".
  f.root.Key(kbLeft, kbLeftShift);
  f.root.Key(kbLeft, kbLeftShift);
  f.root.Type("X");
  f.root.Key(kbHome);
  f.root.Key(kbDel);
  f.Run();
  EXPECT_EQ(f.line->Data(), "bcdX");
}

TEST(InputLineTest, InsToggleOverwriteAndTheCursorShape) {
  Fixture f;
  f.root.Type("abc");
  f.root.Key(kbHome);
  f.root.Key(kbIns);
  f.root.Type("XY");
  f.Run();
  EXPECT_EQ(f.line->Data(), "XYc");
  // One Ins switches to overwriting, and the flag is set in that mode, not while inserting.
  EXPECT_TRUE(f.line->GetState(sfCursorIns));
}

TEST(InputLineTest, CodePage437BytesAreText) {
  Fixture f;
  // All three bytes lie above 0x7F, so a test for plain ASCII would lose them.
  f.root.Type("\x81\x94\x9A");
  f.Run();
  EXPECT_EQ(f.line->Data(), "\x81\x94\x9A");
}

TEST(InputLineTest, MouseClickPlacesAndDragSelects) {
  Fixture f;
  f.line->SetText("hey you");
  // The dialog sits at (0,0): the line's first text cell is x 3.
  f.root.Mouse(evMouseDown, 4, 2);  // before the 'e'
  // Cells 4 and 7 are text positions 1 and 4, so "ey " is selected and "E" replaces it.
  f.root.Mouse(evMouseMove, 7, 2);  // before the 'y' of "you"
  f.root.Mouse(evMouseUp, 7, 2);
  f.root.Type("E");
  f.Run();
  EXPECT_EQ(f.line->Data(), "hEyou");
  // A double click selects everything.
  f.root.DoubleClick(5, 2);
  f.root.Type("z");
  f.Run();
  EXPECT_EQ(f.line->Data(), "z");
}

TEST(InputLineTest, LongTextScrollsWithMarks) {
  TTestRoot root;
  TDialog d(TRect(0, 0, 30, 5), "");
  auto* line = new TInputLine(TRect(2, 2, 12, 3), 30);
  d.Insert(line);
  root.Insert(&d);
  line->Focus();
  line->SetText("0123456789abcdef");
  line->SelectAll(false);
  root.Redraw();
  // With 16 characters and 8 cells the text starts at 16 - 7 = 9. The left mark shows that text is
  // hidden, and the cell after "f" is kept for the cursor.
  EXPECT_EQ(root.Row(2).substr(2, 10),
            "\x11"
            "9abcdef  ");
  line->Edit.Home(false);
  line->SelectAll(false);
  // Edit is moved directly here, so the scrolling is done by hand, with the 8 visible cells.
  line->Edit.AdjustFirst(8);
  root.Redraw();
  EXPECT_EQ(root.Row(2).substr(2, 10), " 01234567\x10");
  // The dialog is on the stack, so the pointer handed back must be released, not deleted.
  root.Delete(&d).release();
}

TEST(InputLineTest, StreamKeepsTextLengthAndValidator) {
  // The stream can rebuild the line and its validator only once their types are registered.
  testing::RegisterAllOnce();
  auto* v = new TRangeValidator(1, 99);
  TInputLine line(TRect(0, 0, 10, 1), 12, v);
  line.SetText("42");
  TMemoryStream ms;
  ms.Put(&line);
  ms.Seek(0);
  std::unique_ptr<TInputLine> back(dynamic_cast<TInputLine*>(ms.Get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Data(), "42");
  EXPECT_EQ(back->MaxLen, 12);
  ASSERT_TRUE(dynamic_cast<TRangeValidator*>(back->Validator()));
  EXPECT_TRUE(back->Valid(cmOK));
  back->SetText("100");
  EXPECT_FALSE(back->Valid(cmOK));
  // The range is not checked on cancel, so a dialog holding a bad value can still be left.
  EXPECT_TRUE(back->Valid(cmCancel));
  std::string typed = "4a";
  EXPECT_FALSE(back->Validator()->IsValidInput(typed, false));
}

}  // namespace
}  // namespace tv
