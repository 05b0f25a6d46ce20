// The character the terminal shows for each code page 437 byte: its Unicode
// glyph where the terminal's character set has it and draws it one cell
// wide, else an ASCII stand-in.
#pragma once

#include <array>
#include <cstdint>

namespace tv {

class TGlyphTable {
 public:
  // canShow: whether the terminal's character set (the locale's) holds a
  // character beyond ASCII; width: wcwidth or a stand-in for tests.
  TGlyphTable(bool (*canShow)(char32_t), int (*width)(wchar_t));
  // utf8: the terminal takes UTF-8, so it has every character; otherwise
  // only ASCII.
  TGlyphTable(bool utf8, int (*width)(wchar_t));
  wchar_t operator[](std::uint8_t b) const { return glyphs_[b]; }
  // How many bytes fell back to ASCII.
  int Fallbacks() const { return fallbacks_; }

 private:
  std::array<wchar_t, 256> glyphs_{};
  int fallbacks_ = 0;
};

}  // namespace tv
