#include "tv/backend/glyph_table.h"

#include <gtest/gtest.h>

namespace {

int AllSingle(wchar_t) { return 1; }
int NoneKnown(wchar_t) { return -1; }
// A terminal that draws the card signs two cells wide.
int WideCards(wchar_t c) { return c >= 0x2660 && c <= 0x2667 ? 2 : 1; }

TEST(GlyphTable, Utf8TerminalGetsTheCodePageGlyphs) {
  const tv::TGlyphTable t(true, AllSingle);
  EXPECT_EQ(t[0xC9], L'\u2554');  // box corner
  EXPECT_EQ(t[0x03], L'\u2665');  // heart
  EXPECT_EQ(t[0x81], L'\u00FC');  // u umlaut
  EXPECT_EQ(t[0x7F], L'\u2302');  // house
  EXPECT_EQ(t[0x00], L' ');
  EXPECT_EQ(t[0x41], L'A');
  EXPECT_EQ(t.Fallbacks(), 0);
}

TEST(GlyphTable, NoControlCodeEverReachesTheTerminal) {
  for (bool utf8 : {true, false})
    for (auto width : {AllSingle, NoneKnown}) {
      const tv::TGlyphTable t(utf8, width);
      for (int b = 0; b < 256; ++b) {
        const wchar_t g = t[static_cast<std::uint8_t>(b)];
        EXPECT_TRUE(g >= 0x20 && g != 0x7F && !(g >= 0x80 && g < 0xA0)) << b;
      }
    }
}

TEST(GlyphTable, WideOrUnknownGlyphsFallBackToAscii) {
  const tv::TGlyphTable wide(true, WideCards);
  EXPECT_EQ(wide[0x03], L'H');  // the heart's stand-in
  EXPECT_EQ(wide[0xC9], L'\u2554');
  EXPECT_EQ(wide.Fallbacks(), 4);
  const tv::TGlyphTable ascii(false, AllSingle);
  EXPECT_EQ(ascii[0xC4], L'-');
  EXPECT_EQ(ascii[0x81], L'u');
  EXPECT_EQ(ascii['x'], L'x');
}

// A terminal in a Latin-1 locale: its characters, and ASCII for the rest.
TEST(GlyphTable, ANonUtf8LocaleKeepsItsOwnCharactersAndFallsBackForTheRest) {
  const tv::TGlyphTable t([](char32_t c) { return c < 0x100; }, AllSingle);
  EXPECT_EQ(t[0x84], L'\u00E4');  // a umlaut, in Latin-1
  EXPECT_EQ(t[0xE1], L'\u00DF');  // sharp s
  EXPECT_EQ(t[0xF8], L'\u00B0');  // degree sign
  const struct {
    std::uint8_t Byte;
    wchar_t Ascii;
  } boxes[] = {{0xDA, L'+'}, {0xC4, L'-'}, {0xB3, L'|'}, {0xD9, L'+'}, {0xC9, L'+'}, {0xBA, L'|'}, {0xBC, L'+'}};
  for (const auto& b : boxes) EXPECT_EQ(t[b.Byte], b.Ascii) << int(b.Byte);
  EXPECT_EQ(t[0x03], L'H');  // the heart is not in Latin-1
}

}  // namespace
