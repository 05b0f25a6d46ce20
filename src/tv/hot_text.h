// Texts with a hot letter marked as ~X~, and the layout of static text:
// line breaks, word wrap and the centring mark (character 3).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The hot letter of a ~marked~ text in upper case, or 0.
char HotLetter(std::string_view s);
// Whether a key event (key code and character) chooses this hot letter:
// Alt with the letter, or, when plainOk, the letter alone.
bool IsHotKey(std::string_view s, std::uint16_t keyCode, std::uint8_t charCode, bool plainOk);

// One laid-out row of static text.
struct TTextRow {
  std::string Text;
  bool Centred = false;
};

// Breaks text into rows of at most width characters: CR, LF and CR LF end a
// row, words wrap at blanks (a word longer than a row is cut), and a row
// that starts with character 3 is centred up to the next line break.
std::vector<TTextRow> LayoutStaticText(std::string_view text, int width);

}  // namespace tv
