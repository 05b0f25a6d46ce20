// The colours of the program view: the scroller's normal and selected text,
// and one colour each for line numbers, keywords, strings, remarks and
// labels, for the blue, cyan and gray windows. They extend the application
// palette behind its last slot and the window palettes behind their eighth
// entry, so every existing colour keeps its place.
#pragma once

#include "tv/views/palette.h"

namespace ui {

// Each window colour set has this many kind colours in a row, behind the
// platform's slots of the application palette.
inline constexpr int KindColours = 5;

// The application palette; monochrome: for a terminal without colours,
// where the kinds show as bold and underlined text and the view's own text
// as normal text.
const tv::TPalette& AppPalette(bool monochrome);
// A program window's palette: the platform's window palette for
// windowPalette (wpBlueWindow, ...) and the window's kind colours.
const tv::TPalette& ProgramWindowPalette(int windowPalette);
// The program view's palette, into its window's: normal text, selected
// text, the five kinds, then the colour of lines the pocket computer cannot
// edit (the view's entry NotEditableColour).
inline constexpr int NotEditableColour = 8;
const tv::TPalette& ProgramViewPalette();

}  // namespace ui
