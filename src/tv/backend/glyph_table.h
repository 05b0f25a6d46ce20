// The character the terminal shows for each code page 437 byte: its Unicode
// glyph where the terminal draws it one cell wide, else an ASCII stand-in.
#pragma once

#include <array>
#include <cstdint>

namespace tv {

class TGlyphTable {
 public:
  // utf8: the terminal takes UTF-8. width: wcwidth or a stand-in for tests.
  TGlyphTable(bool utf8, int (*width)(wchar_t));
  wchar_t operator[](std::uint8_t b) const { return glyphs_[b]; }
  // How many bytes fell back to ASCII.
  int Fallbacks() const { return fallbacks_; }

 private:
  std::array<wchar_t, 256> glyphs_{};
  int fallbacks_ = 0;
};

}  // namespace tv
