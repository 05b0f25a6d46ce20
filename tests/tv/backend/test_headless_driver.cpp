/*
 * Cell buffers and injected events go into a driver that keeps its screen in memory, and the tests
 * read the outcome back through its accessors, counters and event queue. Flushes are compared with
 * the cells already held, so the counts depend on the order of the calls before them.
 */
#include "tv/backend/headless_driver.h"

#include <gtest/gtest.h>

namespace {

using tv::TCell;
using tv::THeadlessDriver;
using tv::TInputEvent;

// The size is read at the time of the call, so a buffer made before a Resize no longer fits and
// has to be built again.
std::vector<TCell> Screen(const THeadlessDriver& d, TCell fill = {}) {
  return std::vector<TCell>(static_cast<std::size_t>(d.Width() * d.Height()), fill);
}

TEST(HeadlessDriver, ShowsFlushedCellsAsTextAndAttributes) {
  THeadlessDriver d(10, 3);
  auto cells = Screen(d);
  // Cells lie row by row: at width 10, index 10 + 2 is column 2 of row 1.
  cells[10 + 2] = {0xC9, 0x1F};  // a double box corner on row 1
  cells[10 + 3] = {'A', 0x70};
  d.Flush(cells);
  // The literal is split because the A would otherwise be read as another digit of the hex escape.
  EXPECT_EQ(d.Text(1), std::string("  \xC9"
                                   "A      "));
  EXPECT_EQ(d.Cell(3, 1), (TCell{'A', 0x70}));
  // Column 10 is one past the end of the row and must not wrap to the first cell of row 2.
  EXPECT_EQ(d.Cell(10, 1), TCell{});  // outside
  EXPECT_EQ(d.Text(3), "");
}

TEST(HeadlessDriver, CountsOnlyChangedCellsAfterTheFirstFlush) {
  THeadlessDriver d(20, 5);
  auto cells = Screen(d);
  d.Flush(cells);
  EXPECT_EQ(d.LastChangedCells(), 100u);  // the first flush draws everything
  d.Flush(cells);
  EXPECT_EQ(d.LastChangedCells(), 0u);
  cells[7].Ch = 'x';
  cells[42].Attr = 0x4E;
  d.Flush(cells);
  EXPECT_EQ(d.LastChangedCells(), 2u);
  EXPECT_EQ(d.FlushCount(), 3);
  EXPECT_EQ(d.TotalChangedCells(), 102u);
  // Resume discards the knowledge of what is on the screen, so the same unchanged buffer counts as
  // 100 changed cells again.
  d.Resume();
  d.Flush(cells);
  EXPECT_EQ(d.LastChangedCells(), 100u);  // after a child process, all again
}

TEST(HeadlessDriver, ResizeQueuesAnEventAndRedrawsFully) {
  THeadlessDriver d(80, 25);
  d.Flush(Screen(d));
  d.Resize(40, 10);
  EXPECT_EQ(d.Width(), 40);
  EXPECT_EQ(d.Height(), 10);
  TInputEvent ev;
  ASSERT_TRUE(d.GetEvent(ev, 0));
  EXPECT_EQ(ev.What, TInputEvent::Resize);
  d.Flush(Screen(d));
  EXPECT_EQ(d.LastChangedCells(), 400u);
  EXPECT_EQ(d.BadFlushCount(), 0);
}

TEST(HeadlessDriver, AStaleBufferAfterResizeIsCountedNotOverrun) {
  THeadlessDriver d(4, 2);
  std::vector<TCell> big(100, TCell{'z', 7});
  // The screen has 8 cells, so only the first 8 of the 100 are used, and row 1 shows cells 4 to 7.
  d.Flush(big);
  EXPECT_EQ(d.BadFlushCount(), 1);
  EXPECT_EQ(d.Text(1), "zzzz");
  // A short buffer replaces only the cells it covers, which leaves the fourth z in place.
  d.Flush(std::vector<TCell>(3, TCell{'q', 7}));
  EXPECT_EQ(d.Text(0), "qqqz");
}

TEST(HeadlessDriver, DeliversInjectedEventsInOrderAndNeverBlocks) {
  THeadlessDriver d;
  TInputEvent ev;
  EXPECT_FALSE(d.GetEvent(ev, -1));  // "wait for ever" must not hang a test
  d.InjectKey(tv::kbCtrlY, tv::kbCtrlShift);
  d.InjectText("\x81 ");
  d.InjectDoubleClick(3, 4);
  d.InjectWheel(1, 1, -5);
  // One key, two characters, four events for the double click and one for the wheel make 8.
  ASSERT_EQ(d.Pending(), 8u);

  ASSERT_TRUE(d.GetEvent(ev, 0));
  EXPECT_EQ(ev.KeyCode, tv::kbCtrlY);
  EXPECT_EQ(ev.CharCode, 0x19);
  EXPECT_EQ(ev.ShiftState, tv::kbCtrlShift);
  ASSERT_TRUE(d.GetEvent(ev, 0));
  EXPECT_EQ(ev.CharCode, 0x81);
  ASSERT_TRUE(d.GetEvent(ev, 0));
  EXPECT_EQ(ev.KeyCode, tv::kbSpace);

  const TInputEvent::TKind kinds[] = {TInputEvent::MouseDown, TInputEvent::MouseUp, TInputEvent::MouseDown,
                                      TInputEvent::MouseUp};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(d.GetEvent(ev, 0));
    EXPECT_EQ(ev.What, kinds[i]);
    // Only the second press carries the double flag; neither release does.
    EXPECT_EQ(ev.Double, i == 2);
    EXPECT_EQ(ev.X, 3);
    EXPECT_EQ(ev.Y, 4);
    EXPECT_EQ(ev.Buttons, tv::mbLeftButton);
  }
  ASSERT_TRUE(d.GetEvent(ev, 0));
  EXPECT_EQ(ev.What, TInputEvent::MouseWheel);
  // The injected amount of -5 arrives as a single event holding just the direction.
  EXPECT_EQ(ev.Wheel, -1);
  EXPECT_FALSE(d.GetEvent(ev, 0));
}

TEST(HeadlessDriver, InjectedKeysCarryTheShiftStateTheyImply) {
  THeadlessDriver d;
  d.InjectKey(tv::kbAltX);
  d.InjectKey(tv::kbCtrlPgDn);
  d.InjectKey(tv::kbShiftTab);
  d.InjectKey(tv::kbEnter);
  const std::uint8_t want[] = {tv::kbAltShift, tv::kbCtrlShift, tv::kbShift, 0};
  TInputEvent ev;
  for (std::uint8_t s : want) {
    ASSERT_TRUE(d.GetEvent(ev, 0));
    EXPECT_EQ(ev.ShiftState, s) << ev.KeyCode;
  }
  // ev still holds the last event taken from the queue, the Enter key.
  EXPECT_EQ(ev.CharCode, 0x0D);
}

TEST(HeadlessDriver, KeepsCursorAndBells) {
  THeadlessDriver d;
  d.SetCursor(5, 6, tv::TCursorShape::Block);
  d.Bell();
  EXPECT_EQ(d.CursorX(), 5);
  EXPECT_EQ(d.CursorY(), 6);
  EXPECT_EQ(d.CursorShape(), tv::TCursorShape::Block);
  EXPECT_EQ(d.BellCount(), 1);
}

}  // namespace
