#include "tv/backend/colour_map.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourMap, PcColoursInEachTerminalClass) {
  struct TCase {
    std::uint8_t Attr;
    int Colours;
    tv::TTermColour Want;
  };
  const TCase cases[] = {
      // 16 colours: PC numbering turned into curses numbering, bright kept.
      {0x1F, 16, {15, 4, false, false}},  // white on blue (a window)
      {0x70, 16, {0, 7, false, false}},   // black on light gray (menus)
      {0x4E, 16, {11, 1, false, false}},  // yellow on red
      {0x3B, 16, {14, 6, false, false}},  // light cyan on cyan
      {0x8F, 16, {15, 8, false, false}},  // bright background kept
      {0x16, 256, {3, 4, false, false}},  // brown is dark yellow
      // 8 colours: bright foreground as bold, bright background darkened.
      {0x1F, 8, {7, 4, true, false}},
      {0xA2, 8, {2, 2, false, false}},
      {0x4E, 8, {3, 1, true, false}},
      // No colours: light backgrounds in reverse, bright text bold.
      {0x70, 0, {7, 0, false, true}},
      {0x07, 0, {7, 0, false, false}},
      {0x0F, 1, {7, 0, true, false}},
      {0x8F, 0, {7, 0, true, false}},  // dark gray background reads as black
      // and blue on black underlined, bright blue also bold.
      {0x01, 0, {7, 0, false, false, true}},
      {0x09, 0, {7, 0, true, false, true}},
      {0x71, 0, {7, 0, false, true, false}},
      {0x11, 0, {7, 0, false, true, false}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(tv::MapAttr(c.Attr, c.Colours), c.Want) << std::hex << int(c.Attr) << "/" << std::dec << c.Colours;
}

}  // namespace
