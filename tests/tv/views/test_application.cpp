// The program: small screens, terminal resize, sending only changed cells,
// and the cursor of the focused view.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"
#include "support/views_fixture.h"

namespace tvtest {
namespace {

TEST_F(ViewsTest, ResizeFollowsTheTerminal) {
  Make();
  TWindow* w = AddWindow(TRect(0, 0, 40, 11), "W", 1);
  drv->Resize(100, 30);
  Run();
  EXPECT_EQ(app->Size, (TPoint{100, 30}));
  EXPECT_EQ(app->DeskTop->Size, (TPoint{100, 28}));
  EXPECT_EQ(app->StatusLine->Origin.Y, 29);
  EXPECT_EQ(app->MenuBar->Size.X, 100);
  EXPECT_EQ(Row(29).substr(0, 12), " Alt-X Exit ");
  EXPECT_EQ(CharAt(99, 15), 0xB0);
  // Windows keep their place relative to the desktop.
  EXPECT_EQ(w->Size.X, 50);
  drv->Resize(20, 5);
  Run();
  EXPECT_EQ(app->DeskTop->Size, (TPoint{20, 3}));
  EXPECT_EQ(Row(4).substr(0, 6), " Alt-X");
}

// Ctrl-Z nobody binds stops the program as in a shell, in the main loop and
// in a modal view alike.
TEST_F(ViewsTest, CtrlZStopsTheProgramAndRedrawsAfter) {
  Make();
  drv->InjectKey(kbCtrlZ);
  Run();
  EXPECT_EQ(drv->StopCount(), 1);
  TWindow w(TRect(5, 2, 30, 10), "Modal", wnNoNumber);
  drv->InjectKey(kbCtrlZ);
  app->DeskTop->ExecView(&w);
  EXPECT_EQ(drv->StopCount(), 2);
}

TEST_F(ViewsTest, OnlyChangedCellsAreSent) {
  Make();
  AddWindow(TRect(0, 0, 40, 11), "W", 1);
  Run();
  drv->ResetCounters();
  Run();
  EXPECT_EQ(drv->LastChangedCells(), 0u);
  drv->InjectKey(kbF5);
  Run();
  EXPECT_GT(drv->LastChangedCells(), 0u);
  EXPECT_LT(drv->LastChangedCells(), 80u * 25u);
}

// A focused view with a cursor.
class TCursorView : public TView {
 public:
  explicit TCursorView(const TRect& r) : TView(r) {
    Options |= ofSelectable;
    ShowCursor();
  }
};

TEST_F(ViewsTest, TheFocusedViewsCursorIsShown) {
  Make();
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "C", 1);
  auto* v = new TCursorView(TRect(1, 1, 29, 9));
  w->Insert(v);
  v->SetCursor(3, 2);
  Run();
  EXPECT_EQ(drv->CursorX(), 10 + 1 + 3);
  EXPECT_EQ(drv->CursorY(), 1 + 5 + 1 + 2);
  EXPECT_EQ(drv->CursorShape(), TCursorShape::Underline);
  v->BlockCursor();
  Run();
  EXPECT_EQ(drv->CursorShape(), TCursorShape::Block);
  // Covered by another window: hidden.
  AddWindow(TRect(0, 0, 60, 20), "Over", 2);
  Run();
  EXPECT_EQ(drv->CursorShape(), TCursorShape::Hidden);
}

TEST_F(ViewsTest, ApplicationPaletteHasTheClassicSlots) {
  Make();
  TPalette p = app->GetPalette();
  ASSERT_EQ(p.Size(), 63u);
  // Desktop, menu, window ranges and the dialog's button slots.
  EXPECT_EQ(p[1], 0x71);
  EXPECT_EQ(p[2], 0x70);
  EXPECT_EQ(p[4], 0x74);
  EXPECT_EQ(p[5], 0x20);
  EXPECT_EQ(p[13], 0x1E);
  EXPECT_EQ(p[14], 0x71);
  EXPECT_EQ(p[32], 0x70);
  EXPECT_EQ(p[41], 0x20);
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

TEST_F(ViewsTest, AHeldButtonRepeatsWhileNothingElseHappens) {
  Make();
  app->SetStopWhenIdle(false);
  drv->InjectMouseDown(5, 5);
  TEvent e;
  app->GetEvent(e);
  EXPECT_EQ(e.What, evMouseDown);
  app->GetEvent(e);
  EXPECT_EQ(e.What, evMouseAuto);
  EXPECT_EQ(e.Mouse.Where, (TPoint{5, 5}));
  drv->InjectMouseUp(5, 5);
  app->GetEvent(e);
  EXPECT_EQ(e.What, evMouseUp);
  app->GetEvent(e);
  EXPECT_EQ(e.What, evNothing);
}

}  // namespace
}  // namespace tvtest
