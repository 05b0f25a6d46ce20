// Scroll bars and the scroller: limits, deltas, and both kept in step.
#include <gtest/gtest.h>

#include "support/views_fixture.h"
#include "tv/views/scroller.h"

namespace tvtest {
namespace {

class ScrollerTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    Make();
    win = AddWindow(TRect(0, 0, 22, 12), "S", 1);
    h = win->StandardScrollBar(sbHorizontal);
    v = win->StandardScrollBar(sbVertical | sbHandleKeyboard);
    s = new TScroller(TRect(1, 1, 21, 11), h, v);  // 20 x 10
    win->Insert(s);
  }
  TWindow* win = nullptr;
  TScrollBar* h = nullptr;
  TScrollBar* v = nullptr;
  TScroller* s = nullptr;
};

TEST_F(ScrollerTest, SetLimitSetsTheBarRanges) {
  s->SetLimit(100, 50);
  EXPECT_EQ(s->Limit, (TPoint{100, 50}));
  EXPECT_EQ(h->Max, 80);
  EXPECT_EQ(v->Max, 40);
  EXPECT_EQ(v->PgStep, 9);
  EXPECT_EQ(h->PgStep, 19);
}

TEST_F(ScrollerTest, ScrollToIsClampedAndMovesTheBars) {
  s->SetLimit(100, 50);
  s->ScrollTo(5, 60);
  EXPECT_EQ(s->Delta, (TPoint{5, 40}));
  EXPECT_EQ(h->Value, 5);
  EXPECT_EQ(v->Value, 40);
  s->ScrollTo(-3, 2);
  EXPECT_EQ(s->Delta, (TPoint{0, 2}));
}

TEST_F(ScrollerTest, ShrinkingTheLimitPullsTheDeltaBack) {
  s->SetLimit(100, 50);
  s->ScrollTo(0, 40);
  s->SetLimit(100, 15);
  EXPECT_EQ(v->Max, 5);
  EXPECT_EQ(s->Delta.Y, 5);
  s->SetLimit(10, 5);  // smaller than the view: nothing to scroll
  EXPECT_EQ(s->Delta, (TPoint{0, 0}));
}

TEST_F(ScrollerTest, MovingABarScrollsTheView) {
  s->SetLimit(100, 50);
  v->SetValue(7);
  EXPECT_EQ(s->Delta.Y, 7);
  h->SetValue(200);
  EXPECT_EQ(s->Delta.X, 80);
}

TEST_F(ScrollerTest, TheBarTakesKeysAndClicks) {
  s->SetLimit(100, 50);
  drv->InjectKey(kbPgDn);
  drv->InjectKey(kbDown);
  Run();
  EXPECT_EQ(s->Delta.Y, 10);
  // The down arrow is the bar's last cell: window column 21, row 10.
  drv->InjectMouseDown(21, 11);
  drv->InjectMouseUp(21, 11);
  Run();
  EXPECT_EQ(s->Delta.Y, 11);
  // A click on the page area below the thumb pages down.
  drv->InjectMouseDown(21, 9);
  drv->InjectMouseUp(21, 9);
  Run();
  EXPECT_EQ(s->Delta.Y, 20);
}

TEST_F(ScrollerTest, TheWheelScrolls) {
  s->SetLimit(100, 50);
  drv->InjectWheel(5, 5, 1);
  Run();
  EXPECT_EQ(s->Delta.Y, 3);
}

TEST_F(ScrollerTest, ThumbSitsWhereTheValueIs) {
  s->SetLimit(100, 50);
  Run();
  // Bar rows 1..10 of the window; the thumb starts right below the arrow.
  EXPECT_EQ(CharAt(21, 1 + 1), 0x1E);
  EXPECT_EQ(CharAt(21, 1 + 2), 0xFE);
  s->ScrollTo(0, 40);
  Run();
  EXPECT_EQ(CharAt(21, 1 + 9), 0xFE);
  EXPECT_EQ(CharAt(21, 1 + 10), 0x1F);
  EXPECT_EQ(AttrAt(21, 1 + 5), 0x31);
}

TEST(ScrollerAlone, WithoutBarsTheLimitStillHolds) {
  TScroller s(TRect(0, 0, 10, 5), nullptr, nullptr);
  s.SetLimit(30, 8);
  s.ScrollTo(50, 50);
  EXPECT_EQ(s.Delta, (TPoint{20, 3}));
}

TEST(ScrollBarAlone, SetParamsKeepsTheValueInRange) {
  TScrollBar b(TRect(0, 0, 1, 10));
  b.SetParams(15, 0, 10, 3, 1);
  EXPECT_EQ(b.Value, 10);
  b.SetParams(5, 8, 2, 3, 1);  // Max below Min
  EXPECT_EQ(b.Max, 8);
  EXPECT_EQ(b.Value, 8);
  EXPECT_TRUE(b.Vertical());
}

}  // namespace
}  // namespace tvtest
