// Maps a PC text attribute to what a terminal can show: 16 colours where it
// has them, dark colours plus bold where it has 8, reverse video where it has
// none, and there, as on the PC's monochrome adapter, blue text on black
// underlined.
#pragma once

#include <cstdint>

namespace tv {

struct TTermColour {
  short Fg = 7, Bg = 0;  // curses colour numbers
  bool Bold = false;
  bool Reverse = false;    // monochrome: a light background
  bool Underline = false;  // monochrome: blue on black
  friend bool operator==(const TTermColour&, const TTermColour&) = default;
};

// colours: the terminal's number of colours (0 or 1 for none).
TTermColour MapAttr(std::uint8_t attr, int colours);

// The curses colour for a PC colour 0..15 (blue and red, cyan and brown are
// swapped between the two numberings).
short CursesColour(int pcColour);

}  // namespace tv
