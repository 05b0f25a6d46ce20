/*
 * A single detector receives a chain of presses, so what each row expects depends on the rows
 * above it, and a row cannot be moved or removed alone.
 */
#include "tv/backend/click_detector.h"

#include <gtest/gtest.h>

#include "tv/backend/keys.h"

namespace {

TEST(ClickDetector, DoubleOnlyForSameButtonCellAndWithinTheWindow) {
  struct TCase {
    const char* Name;
    std::uint8_t Button;
    int X, Y;
    std::int64_t At;
    bool Double;
  };
  // A double click uses up its pair, so 1600 is single although only 100 ms after 1500. The window
  // includes its end: 500 ms still counts, while 2401 comes 501 ms after 1900.
  const TCase cases[] = {
      {"first press", tv::mbLeftButton, 5, 5, 1000, false},
      {"second within 500 ms", tv::mbLeftButton, 5, 5, 1500, true},
      {"third starts afresh", tv::mbLeftButton, 5, 5, 1600, false},
      {"other button", tv::mbRightButton, 5, 5, 1700, false},
      {"back to left: previous was right", tv::mbLeftButton, 5, 5, 1800, false},
      {"other cell", tv::mbLeftButton, 6, 5, 1900, false},
      {"too late", tv::mbLeftButton, 6, 5, 2401, false},
      {"in time again", tv::mbLeftButton, 6, 5, 2500, true},
      {"clock went back", tv::mbLeftButton, 1, 1, 5000, false},
      {"", tv::mbLeftButton, 1, 1, 4990, false},
  };
  tv::TClickDetector d;
  for (const TCase& c : cases) EXPECT_EQ(d.Press(c.Button, c.X, c.Y, c.At), c.Double) << c.Name;
}

}  // namespace
