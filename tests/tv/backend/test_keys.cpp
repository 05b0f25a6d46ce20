/*
 * Checks that GetAltCode, from character to Alt key code, and GetAltChar, from code to character,
 * undo each other for letters and digits, and give 0 where there is no counterpart.
 */
#include "tv/backend/keys.h"

#include <gtest/gtest.h>

namespace {

TEST(AltCode, LettersAndDigitsMapBothWays) {
  struct TCase {
    char C;
    std::uint16_t Code;
  };
  const TCase cases[] = {
      {'A', tv::kbAltA}, {'x', tv::kbAltX}, {'Q', tv::kbAltQ}, {'m', tv::kbAltM},
      {'Z', tv::kbAltZ}, {'1', tv::kbAlt1}, {'9', tv::kbAlt9}, {'0', tv::kbAlt0},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(tv::GetAltCode(c.C), c.Code) << c.C;
    // Both cases of a letter share one code, so the way back gives the capital: 'x' returns as
    // 'X'. Digits sort below 'a' and stay as they are.
    const char upper = c.C >= 'a' ? static_cast<char>(c.C - 'a' + 'A') : c.C;
    EXPECT_EQ(tv::GetAltChar(c.Code), upper) << c.C;
  }
}

TEST(AltCode, EveryLetterHasADistinctCode) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::uint16_t code = tv::GetAltCode(c);
    ASSERT_NE(code, 0) << c;
    // The round trip proves the codes distinct: two letters sharing one could not both come back
    // as themselves.
    EXPECT_EQ(tv::GetAltChar(code), c);
  }
}

TEST(AltCode, OtherKeysHaveNone) {
  for (char c : {' ', '-', '@', '\0', '\x81'}) EXPECT_EQ(tv::GetAltCode(c), 0) << int(c);
  // Same scan code as Alt-A but with a character, and keys without Alt form.
  for (std::uint16_t k : {std::uint16_t(tv::kbCtrlA), std::uint16_t(tv::kbF1), std::uint16_t(tv::kbEnter),
                          std::uint16_t(tv::kbNoKey), std::uint16_t(tv::kbAltF3)})
    EXPECT_EQ(tv::GetAltChar(k), 0) << k;
}

}  // namespace
