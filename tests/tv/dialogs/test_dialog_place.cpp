// A dialog keeps its designed size and layout on any screen: placed so its
// focused control, default button and title are seen, moved into sight by
// the focus and by Ctrl-F5, and back at its designed place when the screen
// grows again.
#include <gtest/gtest.h>

#include <vector>

#include "support/views_fixture.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/dialog_place.h"
#include "tv/dialogs/input_line.h"

namespace tvtest {
namespace {

TEST(DialogPlace, AlongOneAxis) {
  const struct {
    const char* Name;
    int Room, Size, Wanted;
    std::vector<TSpan> Musts;
    int At;
  } cases[] = {
      {"fits where wanted", 80, 40, 20, {}, 20},
      {"fits, kept inside", 80, 40, 70, {}, 40},
      {"fits, not before the start", 80, 40, -5, {}, 0},
      {"too large: its start", 40, 78, 20, {}, 0},
      {"a long field keeps its start", 40, 78, 0, {{3, 75}}, -3},
      {"field and default button", 40, 49, 0, {{3, 31}, {38, 42}}, -2},
      {"the title given up for the two before it", 40, 78, 0, {{3, 75}, {30, 34}, {32, 45}}, -3},
      {"a button below the focus given up", 3, 8, 0, {{3, 4}, {5, 7}}, -1},
      {"everything in sight", 10, 20, 0, {{12, 14}, {15, 18}, {9, 11}}, -8},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceAlong(c.Room, c.Size, c.Wanted, c.Musts), c.At) << c.Name;
  EXPECT_EQ(BringAlong(80, 40, 7, {60, 75}), 7);     // a dialog that fits is not moved
  EXPECT_EQ(BringAlong(40, 78, -3, {60, 75}), -35);  // the least shift that shows it
  EXPECT_EQ(BringAlong(40, 78, -3, {5, 20}), -3);    // already seen
  EXPECT_EQ(BringAlong(40, 78, -3, {0, 2}), 0);
}

// The shape of the line dialog: a field almost as wide as the screen.
struct TLineDialog {
  TDialog* D = new TDialog(TRect(0, 0, 78, 8), "BASIC-Zeile");
  TInputLine* Field = new TInputLine(TRect(3, 3, 75, 4), 255);
  TButton* Ok = new TButton(TRect(27, 5, 37, 7), "O~K~", cmOK, bfDefault);
  TButton* Cancel = new TButton(TRect(39, 5, 53, 7), "Abbrechen", cmCancel, bfNormal);
  TLineDialog() {
    D->Options |= ofCentered;
    D->Insert(Field);
    D->Insert(Ok);
    D->Insert(Cancel);
    Field->Select();
  }
  std::vector<TRect> Layout() const { return {Field->GetBounds(), Ok->GetBounds(), Cancel->GetBounds()}; }
};

TEST_F(ViewsTest, ADialogKeepsItsLayoutThroughAShrinkAndComesBackCentred) {
  Make();
  TLineDialog l;
  app->DeskTop->Insert(l.D);
  const std::vector<TRect> layout = l.Layout();
  EXPECT_EQ(l.D->Origin, (TPoint{1, 7}));
  drv->Resize(40, 12);
  Pump();
  EXPECT_EQ(l.D->Size, (TPoint{78, 8}));
  EXPECT_EQ(l.Layout(), layout);
  EXPECT_EQ(l.D->Origin, (TPoint{-3, 1}));  // the field from its start, the dialog centred in the 10 rows
  EXPECT_NE(Row(1 + 5 + 1).find("OK"), std::string::npos) << Row(7);
  drv->Resize(80, 25);
  Pump();
  EXPECT_EQ(l.D->Size, (TPoint{78, 8}));
  EXPECT_EQ(l.Layout(), layout);
  EXPECT_EQ(l.D->Origin, (TPoint{1, 7}));
}

TEST_F(ViewsTest, ADialogTooLargeForTheScreenShowsItsFocusedControlAndDefaultButton) {
  Make(40, 12);
  TDialog d(TRect(15, 1, 64, 21), "Append program");  // the file dialog's place and size
  d.Insert(new TInputLine(TRect(3, 3, 31, 4), 79));
  d.Insert(new TButton(TRect(35, 3, 46, 5), "~O~pen", cmOK, bfDefault));
  d.Insert(new TButton(TRect(35, 15, 46, 17), "Cancel", cmCancel, bfNormal));
  d.SelectNext(false);  // the name field, inserted first
  app->DeskTop->ExecView(&d);
  const std::vector<std::string>& shown = app->Snaps.back();
  const std::string top = shown[static_cast<std::size_t>(1 + d.Origin.Y)];
  EXPECT_NE(top.find("Append program"), std::string::npos) << top;
  EXPECT_NE(shown[static_cast<std::size_t>(1 + d.Origin.Y + 3)].find("Open"), std::string::npos);
  EXPECT_LE(d.Origin.X + 3, 40 - 28);  // all of the name field on the screen
  EXPECT_GE(d.Origin.X + 3, 0);
}

TEST_F(ViewsTest, TheFocusBringsAControlIntoSight) {
  Make(40, 12);
  TLineDialog l;
  drv->InjectKey(kbTab);
  drv->InjectKey(kbTab);  // to Cancel, right of the screen
  app->DeskTop->ExecView(l.D);
  // Its title with a cell either side, at 40..51 of the dialog.
  const int x = l.D->Origin.X + 40;
  EXPECT_GE(x, 0);
  EXPECT_LE(x + 11, 40);
  const std::string row = app->Snaps.back()[static_cast<std::size_t>(1 + l.D->Origin.Y + 5)];
  EXPECT_NE(row.find("Abbrechen"), std::string::npos) << row;
  delete l.D;
}

TEST_F(ViewsTest, CtrlF5MovesADialogByKeysEvenWhenLargerThanTheScreen) {
  Make(40, 12);
  TLineDialog l;
  drv->InjectKey(kbCtrlF5);
  for (int i = 0; i < 5; ++i) drv->InjectKey(kbLeft);
  drv->InjectKey(kbEnter);
  app->DeskTop->ExecView(l.D);
  EXPECT_EQ(l.D->Origin, (TPoint{-8, 1}));
  EXPECT_EQ(l.D->Size, (TPoint{78, 8}));
  delete l.D;
}

}  // namespace
}  // namespace tvtest
