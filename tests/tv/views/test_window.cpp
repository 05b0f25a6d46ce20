// Windows: moving, resizing, zooming and closing by mouse and keys, the
// frame's look, window numbers, cycling, Tile and Cascade.
#include <gtest/gtest.h>

#include "support/views_fixture.h"

namespace tvtest {
namespace {

// Queues mouse and key input, lets the program work through it, then checks window bounds, order
// and screen cells. Injected input takes effect in Run, or in Execute where the ending command
// matters, so results are checked after that call. Window bounds count from the desktop's corner,
// while the mouse and CharAt use screen positions one row lower, which is what Screen converts.
// The tiling test runs once for each window count given to it.
class WindowTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    Make();
  }
  // Desktop coordinates to screen coordinates: the desktop starts on row 1.
  static TPoint Screen(int x, int y) { return {x, y + 1}; }
  // Presses at the first point, moves by way of the midpoint and releases at the second, all in
  // screen coordinates. The moves name the left button so that they count as a drag. Nothing
  // happens until the caller runs the program.
  void Drag(TPoint from, TPoint to) {
    drv->InjectMouseDown(from.X, from.Y);
    drv->InjectMouseMove((from.X + to.X) / 2, (from.Y + to.Y) / 2, mbLeftButton);
    drv->InjectMouseMove(to.X, to.Y, mbLeftButton);
    drv->InjectMouseUp(to.X, to.Y);
  }
};

TEST_F(WindowTest, DraggingTheTopMovesTheWindow) {
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "Move", 1);
  Drag(Screen(20, 5), Screen(25, 8));
  Run();
  // The pointer went 5 right and 3 down, so (10, 5) becomes (15, 8) and the size stays 30 x 10.
  EXPECT_EQ(w->GetBounds(), TRect(15, 8, 45, 18));
  EXPECT_EQ(CharAt(15, 9), 0xC9);
  EXPECT_EQ(CharAt(10, 6), 0xB0);  // the old corner shows the desktop again
}

TEST_F(WindowTest, DraggingStaysOnTheDesktop) {
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "Move", 1);
  // Following the pointer 6 rows up from row 5 would put the top at -1, so the move has to stop at
  // 0.
  Drag(Screen(20, 5), Screen(20, -1));
  Run();
  EXPECT_EQ(w->Origin.Y, 0);
}

TEST_F(WindowTest, DraggingTheCornerResizesDownToTheMinimum) {
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "Grow", 1);
  // The right and bottom bounds are exclusive, so the corner cell of a window ending at (40, 15)
  // is (39, 14).
  Drag(Screen(39, 14), Screen(44, 17));
  Run();
  EXPECT_EQ(w->Size, (TPoint{35, 13}));
  // Taken literally, this would shrink 35 x 13 by 44 columns and 17 rows, below zero. The minimum
  // size has to win.
  Drag(Screen(44, 17), Screen(0, 0));
  Run();
  EXPECT_EQ(w->Size, minWinSize);
}

TEST_F(WindowTest, F5AndTheZoomIconToggleFullSize) {
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "Zoom", 1);
  drv->InjectKey(kbF5);
  Run();
  EXPECT_EQ(w->GetBounds(), app->DeskTop->GetExtent());
  EXPECT_EQ(CharAt(80 - 4, 1), chUnZoomIcon);
  // The icon is four columns in from the right edge, so zooming moves it from column 36 to column
  // 76.
  TPoint icon = Screen(80 - 4, 0);
  drv->InjectMouseDown(icon.X, icon.Y);
  drv->InjectMouseUp(icon.X, icon.Y);
  Run();
  EXPECT_EQ(w->GetBounds(), TRect(10, 5, 40, 15));
  EXPECT_EQ(CharAt(40 - 4, 6), chZoomIcon);
}

TEST_F(WindowTest, DoubleClickOnTheTitleZooms) {
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "Zoom", 1);
  TPoint t = Screen(20, 5);
  drv->InjectDoubleClick(t.X, t.Y);
  Run();
  EXPECT_EQ(w->GetBounds(), app->DeskTop->GetExtent());
}

TEST_F(WindowTest, AltF3AndTheCloseIconClose) {
  AddWindow(TRect(0, 0, 30, 10), "A", 1);
  AddWindow(TRect(10, 5, 40, 15), "B", 2);
  drv->InjectKey(kbAltF3);
  Run();
  // The desktop background counts as a subview, so 2 means that one window is left.
  ASSERT_EQ(app->DeskTop->SubViewCount(), 2);
  TPoint icon = Screen(3, 0);  // the close icon of A, now in front
  drv->InjectMouseDown(icon.X, icon.Y);
  drv->InjectMouseUp(icon.X, icon.Y);
  Run();
  EXPECT_EQ(app->DeskTop->SubViewCount(), 1);
  EXPECT_EQ(CharAt(3, 1), 0xB0);
}

TEST_F(WindowTest, ReleasingOutsideTheCloseIconDoesNotClose) {
  AddWindow(TRect(0, 0, 30, 10), "A", 1);
  TPoint icon = Screen(3, 0);
  drv->InjectMouseDown(icon.X, icon.Y);
  // The press is on the icon but the release is not, and it is the release that decides.
  drv->InjectMouseMove(12, 5, mbLeftButton);
  drv->InjectMouseUp(12, 5);
  Run();
  EXPECT_EQ(app->DeskTop->SubViewCount(), 2);
}

TEST_F(WindowTest, FrameShowsTitleNumberAndIconsOnlyWhenActive) {
  AddWindow(TRect(0, 0, 30, 10), "Back", 1);
  AddWindow(TRect(40, 0, 70, 10), "Front", 2);
  Run();
  // Both windows start on desktop row 0, so screen row 1 holds both top borders; columns 40 to 69
  // belong to the front one.
  std::string front = Row(1).substr(40, 30);
  EXPECT_NE(front.find(" Front "), std::string::npos);
  EXPECT_EQ(static_cast<std::uint8_t>(front[3]), chCloseIcon);
  EXPECT_EQ(front[30 - 7], '2');
  std::string back = Row(1).substr(0, 30);
  EXPECT_EQ(static_cast<std::uint8_t>(back[0]), 0xDA);  // single line: passive
  EXPECT_NE(back.find(" Back "), std::string::npos);
  EXPECT_EQ(back.find(static_cast<char>(chCloseIcon)), std::string::npos);
  EXPECT_EQ(AttrAt(0, 1), 0x17);
}

TEST_F(WindowTest, AltDigitSelectsTheWindowWithThatNumber) {
  TWindow* w1 = AddWindow(TRect(0, 0, 30, 10), "1", 1);
  AddWindow(TRect(5, 2, 35, 12), "2", 2);
  TWindow* w3 = AddWindow(TRect(10, 4, 40, 14), "3", 3);
  drv->InjectKey(kbAlt1);
  Run();
  EXPECT_EQ(app->DeskTop->Current, w1);
  // First is the frontmost view: choosing a window by number also raises it.
  EXPECT_EQ(app->DeskTop->First(), w1);
  EXPECT_TRUE(w1->GetState(sfActive));
  EXPECT_FALSE(w3->GetState(sfActive));
  drv->InjectKey(kbAlt9);  // no such window
  Run();
  EXPECT_EQ(app->DeskTop->Current, w1);
}

TEST_F(WindowTest, F6AndShiftF6CycleThroughTheWindows) {
  TWindow* w1 = AddWindow(TRect(0, 0, 30, 10), "1", 1);
  TWindow* w2 = AddWindow(TRect(5, 2, 35, 12), "2", 2);
  TWindow* w3 = AddWindow(TRect(10, 4, 40, 14), "3", 3);
  // F6 brings the rearmost window to the front. From front to back the order goes 3 2 1, then 1 3
  // 2, 2 1 3 and 3 2 1 again, so the windows are seen as 1, 2, 3.
  std::vector<TView*> seen;
  for (int i = 0; i < 3; ++i) {
    drv->InjectKey(kbF6);
    Run();
    seen.push_back(app->DeskTop->Current);
  }
  EXPECT_EQ(seen, (std::vector<TView*>{w1, w2, w3}));
  drv->InjectKey(kbShiftF6);
  Run();
  EXPECT_EQ(app->DeskTop->Current, w2);
  EXPECT_EQ(app->DeskTop->At(1), w3);  // sent to the back, above the background
}

TEST_F(WindowTest, CtrlF5MovesWithArrowsAndEscUndoes) {
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "K", 1);
  for (auto k : {kbCtrlF5, kbRight, kbRight, kbDown, kbEnter}) drv->InjectKey(k);
  Run();
  EXPECT_EQ(w->Origin, (TPoint{12, 6}));
  // Left alone would give column 11; Esc returns to where this move began, (12, 6), not to the
  // window's first position.
  for (auto k : {kbCtrlF5, kbLeft, kbEsc}) drv->InjectKey(k);
  Run();
  EXPECT_EQ(w->Origin, (TPoint{12, 6}));
  drv->InjectKey(kbCtrlF5);
  // With Shift an arrow changes the size instead of the position, here from 30 columns to 31.
  drv->InjectKey(kbRight, kbShift);
  drv->InjectKey(kbEnter);
  Run();
  EXPECT_EQ(w->Size, (TPoint{31, 10}));
}

// Intersect changes the rectangle it is called on, hence the copy. Tiles that only share an edge
// have an empty intersection and do not overlap.
bool Overlap(const TRect& a, const TRect& b) {
  TRect r = a;
  r.Intersect(b);
  return !r.Empty();
}

class TileTest : public WindowTest, public ::testing::WithParamInterface<int> {};

// Three checks together prove an exact cover: each tile lies inside the desktop, no two overlap,
// and their areas add up to the area of the desktop.
TEST_P(TileTest, TilesCoverTheDesktopWithoutOverlap) {
  int n = GetParam();
  for (int i = 0; i < n; ++i) {
    auto* w = new TWindow(TRect(i, i, 30 + i, 10 + i), "T", i + 1);
    w->Options |= ofTileable;
    app->InsertWindow(w);
  }
  // A window without ofTileable must keep its place, and the loop below leaves it out of the sum.
  auto* fixed = new TWindow(TRect(50, 10, 70, 20), "not tileable", 0);
  app->InsertWindow(fixed);
  app->PutEvent(TEvent::Command(cmTile));
  Run();
  TRect desk = app->DeskTop->GetExtent();
  long area = 0;
  std::vector<TRect> tiles;
  for (int i = 0; i < app->DeskTop->SubViewCount(); ++i) {
    TView* v = app->DeskTop->At(i);
    if (!(v->Options & ofTileable)) continue;
    TRect r = v->GetBounds();
    TRect inside = r;
    inside.Intersect(desk);
    EXPECT_EQ(inside, r);
    for (const auto& t : tiles) EXPECT_FALSE(Overlap(t, r));
    tiles.push_back(r);
    area += static_cast<long>(r.Width()) * r.Height();
  }
  EXPECT_EQ(static_cast<int>(tiles.size()), n);
  EXPECT_EQ(area, static_cast<long>(desk.Width()) * desk.Height());
  EXPECT_EQ(fixed->GetBounds(), TRect(50, 10, 70, 20));
}

// 2, 3, 5 and 7 cannot fill a grid that has several rows and several columns, so uneven layouts
// are tested too.
INSTANTIATE_TEST_SUITE_P(Counts, TileTest, ::testing::Values(1, 2, 3, 4, 5, 7));

TEST_F(WindowTest, CascadeStepsEachWindowInAndKeepsTheFrontOneLast) {
  std::vector<TWindow*> ws;
  for (int i = 0; i < 3; ++i) {
    auto* w = new TWindow(TRect(20, 5, 50, 15), "C", i + 1);
    w->Options |= ofTileable;
    ws.push_back(app->InsertWindow(w));
  }
  app->PutEvent(TEvent::Command(cmCascade));
  Run();
  TRect desk = app->DeskTop->GetExtent();
  // Each window starts one cell further in and down than the one behind it, and all reach the
  // desktop's bottom right corner.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ws[static_cast<std::size_t>(i)]->GetBounds(), TRect(i, i, desk.B.X, desk.B.Y));
  EXPECT_EQ(app->DeskTop->Current, ws[2]);
}

TEST_F(WindowTest, TileRefusesWhenTheWindowsDoNotFit) {
  drv->Resize(30, 10);
  Run();
  std::vector<TRect> before;
  for (int i = 0; i < 6; ++i) {
    auto* w = new TWindow(TRect(0, 0, 20, 7), "T", 0);
    w->Options |= ofTileable;
    app->InsertWindow(w);
    // Bounds are read after insertion, so that only a change made by cmTile can fail the test.
    before.push_back(w->GetBounds());
  }
  app->PutEvent(TEvent::Command(cmTile));
  Run();
  // Index 0 is the background, so window i is at i + 1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(app->DeskTop->At(i + 1)->GetBounds(), before[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

// Unlike Esc, Alt-X keeps the step already made: the window stays at column 11 and the program
// still quits.
TEST_F(ViewsTest, AStatusLineKeyEndsAKeyboardMoveAndActs) {
  Make();
  TWindow* w = AddWindow(TRect(10, 5, 40, 15), "K", 1);
  drv->InjectKey(kbCtrlF5);
  drv->InjectKey(kbRight);
  drv->InjectKey(kbAltX);
  EXPECT_EQ(app->Execute(), cmQuit);
  EXPECT_EQ(w->Origin, (TPoint{11, 5}));
}

}  // namespace
}  // namespace tvtest
