// Code page 437 glyphs for the terminal.
#include "tv/backend/glyph_table.h"

#include "sys/cp437.h"

namespace tv {

namespace {
bool Every(char32_t) { return true; }
bool None(char32_t) { return false; }
}  // namespace

TGlyphTable::TGlyphTable(bool utf8, int (*width)(wchar_t)) : TGlyphTable(utf8 ? Every : None, width) {}

TGlyphTable::TGlyphTable(bool (*canShow)(char32_t), int (*width)(wchar_t)) {
  for (int i = 0; i < 256; ++i) {
    const auto b = static_cast<std::uint8_t>(i);
    const char32_t u = sys::Cp437ToUnicode(b);
    // A control code point must never reach the terminal, and a glyph the
    // terminal draws wide or not at all would shift the rest of the row.
    const bool ok = u >= 0x20 && u != 0x7F && (u < 0x80 || u >= 0xA0) &&
                    (u < 0x80 || (canShow(u) && width(static_cast<wchar_t>(u)) == 1));
    if (ok) {
      glyphs_[b] = static_cast<wchar_t>(u);
    } else {
      char f = sys::Cp437AsciiFallback(b);
      if (static_cast<unsigned char>(f) < 0x20 || f == 0x7F) f = '?';
      glyphs_[b] = static_cast<wchar_t>(f);
      ++fallbacks_;
    }
  }
}

}  // namespace tv
