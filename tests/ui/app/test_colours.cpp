// The colours of the program view in the cell buffer: each kind of text in
// its own colour of the window palette, bold and underline without colours.
#include <gtest/gtest.h>

#include "support/app_programs.h"
#include "tv/backend/colour_map.h"

namespace {

using namespace uictl;

class Colours : public uitest::AppTest {
 protected:
  ui::TBasicEdit* E = nullptr;
  void SetUp() override {
    AppTest::SetUp();
    Start();
    E = NewWindow();
    Fill(*E, {{"10 PRINT \"HI\";A:REM X"}, {"5 \"LAB\" GOTO \"LAB\""}});
  }
  // The attribute of column col of program row row.
  std::uint8_t At(int row, int col) const {
    const tv::TPoint p = E->MakeGlobal({col, row});
    return drv->Cell(p.X, p.Y).Attr;
  }
};

TEST_F(Colours, EachKindOfTextHasItsColour) {
  app->Redraw();
  // 10:PRINT "HI";A:REM X
  EXPECT_EQ(At(0, 0), 0x1B);  // line number
  EXPECT_EQ(At(0, 2), 0x1B);  // its colon
  EXPECT_EQ(At(0, 3), 0x1F);  // PRINT
  EXPECT_EQ(At(0, 9), 0x1A);  // the string with its quotes
  EXPECT_EQ(At(0, 12), 0x1A);
  EXPECT_EQ(At(0, 13), 0x1E);  // ; as normal text
  EXPECT_EQ(At(0, 14), 0x1E);  // A
  EXPECT_EQ(At(0, 16), 0x1F);  // REM
  EXPECT_EQ(At(0, 20), 0x17);  // the remark
  EXPECT_EQ(At(0, 30), 0x1E);  // the blanks behind the text
  EXPECT_EQ(At(1, 8), 0x1E);   // the separator row
  // 5:"LAB" GOTO "LAB"
  EXPECT_EQ(At(2, 2), 0x1D);
  EXPECT_EQ(At(2, 6), 0x1D);
  EXPECT_EQ(At(2, 8), 0x1F);
  EXPECT_EQ(At(2, 14), 0x1D);
}

TEST_F(Colours, AMarkedRowIsAllInTheSelectionColour) {
  E->GoToRow(0);
  tv::TEvent ev = tv::TEvent::Key(tv::kbDown, tv::kbLeftShift);
  E->HandleEvent(ev);
  app->Redraw();
  for (int col : {0, 3, 9, 20}) EXPECT_EQ(At(0, col), 0x71) << col;
}

TEST_F(Colours, WithoutColoursTheKindsAreBoldAndUnderlined) {
  drv->SetColours(0);
  app->Redraw();
  EXPECT_EQ(At(0, 0), 0x01);   // line number: underlined
  EXPECT_EQ(At(0, 3), 0x0F);   // keyword: bold
  EXPECT_EQ(At(0, 9), 0x09);   // string: bold and underlined
  EXPECT_EQ(At(0, 14), 0x07);  // normal text on black
  EXPECT_EQ(At(0, 20), 0x01);  // remark: underlined
  EXPECT_EQ(At(2, 2), 0x09);   // label
  const tv::TTermColour keyword = tv::MapAttr(At(0, 3), 0);
  const tv::TTermColour number = tv::MapAttr(At(0, 0), 0);
  EXPECT_TRUE(keyword.Bold && !keyword.Underline && !keyword.Reverse);
  EXPECT_TRUE(number.Underline && !number.Bold && !number.Reverse);
}

}  // namespace
