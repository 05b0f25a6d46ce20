// PC attributes to terminal colours.
#include "tv/backend/colour_map.h"

namespace tv {

short CursesColour(int pcColour) {
  // PC: black blue green cyan red magenta brown light-gray; curses: black
  // red green yellow blue magenta cyan white.
  static constexpr short kDark[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return static_cast<short>(kDark[pcColour & 7] + (pcColour & 8));
}

TTermColour MapAttr(std::uint8_t attr, int colours) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
  TTermColour c;
  if (colours >= 16) {
    c.Fg = CursesColour(fg);
    c.Bg = CursesColour(bg);
  } else if (colours >= 8) {
    c.Fg = CursesColour(fg & 7);
    c.Bg = CursesColour(bg & 7);
    c.Bold = (fg & 8) != 0;
  } else {
    // No colour: a light background (menus, dialogs, selections) stands out
    // as reverse video, bright text as bold.
    c.Reverse = (bg & 7) != 0 && bg != 8;
    c.Bold = (fg & 8) != 0;
    c.Underline = (attr & 0x77) == 0x01;
  }
  return c;
}

}  // namespace tv
