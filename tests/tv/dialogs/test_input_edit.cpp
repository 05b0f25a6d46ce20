// Editing a one-line field: cursor, selection, overwrite, limits, and the
// validator undoing a refused keystroke.
#include <gtest/gtest.h>

#include <cctype>

#include "tv/dialogs/input_edit.h"

namespace tv {
namespace {

// Accepts runs of digits, like the program's number fields.
struct TDigits : TValidator {
  // An empty string passes, so the field can be cleared; returning false makes the edit undo the
  // keystroke.
  bool IsValidInput(std::string& s, bool) override {
    for (char c : s)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  }
};

// Results are ignored, so characters the edit refuses are simply dropped; the length tests rely on
// that.
void Type(TInputEdit& e, const std::string& s) {
  for (char c : s) e.TypeChar(static_cast<std::uint8_t>(c));
}

TEST(InputEditTest, TypingInsertsAtTheCursor) {
  TInputEdit e;
  Type(e, "ace");
  // From 3 the cursor steps back to 2, giving "acde"; Home and Right put it at 1, and the "b"
  // typed there leaves it at 2.
  e.Left(false);
  Type(e, "d");
  e.Home(false);
  e.Right(false);
  Type(e, "b");
  EXPECT_EQ(e.Data, "abcde");
  EXPECT_EQ(e.CurPos, 2);
}

TEST(InputEditTest, OverwriteReplacesAndAppendsAtTheEnd) {
  TInputEdit e;
  e.SetText("abc");
  // Moving without extending drops the selection SetText made; otherwise "X" would replace the
  // whole text.
  e.Home(false);
  e.ToggleOverwrite();
  Type(e, "XYZW");
  EXPECT_EQ(e.Data, "XYZW");
}

TEST(InputEditTest, BackspaceAndDel) {
  TInputEdit e;
  e.SetText("hello");
  e.End(false);
  e.Backspace();
  e.Home(false);
  e.DeleteChar();
  EXPECT_EQ(e.Data, "ell");
  EXPECT_FALSE(e.Backspace());  // nothing before the cursor
  e.End(false);
  EXPECT_FALSE(e.DeleteChar());
}

TEST(InputEditTest, ShiftSelectionIsReplacedByTyping) {
  TInputEdit e;
  e.SetText("one two");
  e.Home(false);
  // A word step ends at the start of the next word, so the blank after "one" is selected too.
  e.WordRight(true);
  EXPECT_EQ(e.SelStart, 0);
  EXPECT_EQ(e.SelEnd, 4);
  Type(e, "1 ");
  EXPECT_EQ(e.Data, "1 two");
  e.End(false);
  e.Left(true);
  e.Left(true);
  // The anchor is the end, 5. Two steps left reach 3 and one right returns to 4, leaving only the
  // "o" selected.
  e.Right(true);  // shrinks from the same anchor
  EXPECT_EQ(e.SelStart, 4);
  EXPECT_EQ(e.SelEnd, 5);
  e.DeleteChar();
  EXPECT_EQ(e.Data, "1 tw");
}

TEST(InputEditTest, SetTextSelectsAllSoTheFirstKeyReplaces) {
  TInputEdit e;
  e.SetText("100");
  Type(e, "7");
  EXPECT_EQ(e.Data, "7");
}

TEST(InputEditTest, MaxLenHoldsInBothModes) {
  TInputEdit e(3);
  Type(e, "abcd");
  EXPECT_EQ(e.Data, "abc");
  // SetText cuts a long text to the limit instead of refusing it.
  e.SetText(std::string(300, 'x'));
  EXPECT_EQ(e.Data.size(), 3u);
  TInputEdit full(255);
  Type(full, std::string(256, 'y'));
  EXPECT_EQ(full.Data.size(), 255u);
}

TEST(InputEditTest, ValidatorRefusesKeystrokeByKeystroke) {
  TDigits v;
  TInputEdit e;
  e.Validator = &v;
  // TypeChar reports whether the key was taken, so the digits alone return true.
  for (char c : std::string("1a2 -3+x"))
    EXPECT_EQ(e.TypeChar(static_cast<std::uint8_t>(c)), std::isdigit(static_cast<unsigned char>(c)) != 0) << c;
  EXPECT_EQ(e.Data, "123");
  EXPECT_EQ(e.CurPos, 3);
  // A refused key inside a selection keeps the selection's text.
  e.SelectAll();
  EXPECT_FALSE(e.TypeChar('z'));
  EXPECT_EQ(e.Data, "123");
  EXPECT_TRUE(e.HasSelection());
}

TEST(InputEditTest, ScrollingKeepsTheCursorVisible) {
  TInputEdit e;
  Type(e, "abcdefghij");
  // The cursor after the last character needs a cell of its own: at position 10 with 4 cells, the
  // first one shown is 10 - 3 = 7.
  e.AdjustFirst(4);
  EXPECT_EQ(e.FirstPos, 7);  // shows "hij" and the cursor
  e.Home(false);
  e.AdjustFirst(4);
  EXPECT_EQ(e.FirstPos, 0);
  e.MoveTo(3, false);
  e.AdjustFirst(4);
  EXPECT_EQ(e.FirstPos, 0);
  // Position 3 was still the last visible cell; position 4 shifts the text by just one.
  e.MoveTo(4, false);
  e.AdjustFirst(4);
  EXPECT_EQ(e.FirstPos, 1);
}

}  // namespace
}  // namespace tv
