/*
 * Checks how a base key or a raw byte, together with its modifier bits, becomes a key press with a
 * key code, a character and a shift state. Two tests feed NormalizeKey, a third feeds
 * NormalizeChar, and the last runs NormalizeKey's codes back through ShiftStateOf. The tests share
 * no state, and the expected values stand in tables or literals next to the calls.
 */
#include "tv/backend/key_table.h"

#include <gtest/gtest.h>

#include "tv/backend/keys.h"

namespace {

using tv::TBaseKey;

TEST(KeyTable, BaseKeyWithModifiers) {
  struct TCase {
    TBaseKey Key;
    std::uint8_t Mods;
    std::uint16_t Code;
  };
  const TCase cases[] = {
      {TBaseKey::PgDn, tv::kbCtrlShift, tv::kbCtrlPgDn},
      {TBaseKey::PgUp, tv::kbCtrlShift, tv::kbCtrlPgUp},
      {TBaseKey::Home, tv::kbCtrlShift, tv::kbCtrlHome},
      {TBaseKey::End, tv::kbCtrlShift, tv::kbCtrlEnd},
      {TBaseKey::Del, tv::kbShift, tv::kbShiftDel},
      {TBaseKey::Ins, tv::kbShift, tv::kbShiftIns},
      {TBaseKey::Ins, tv::kbCtrlShift, tv::kbCtrlIns},
      {TBaseKey::Del, tv::kbCtrlShift, tv::kbCtrlDel},
      {TBaseKey::F6, tv::kbShift, tv::kbShiftF6},
      {TBaseKey::F5, tv::kbCtrlShift, tv::kbCtrlF5},
      {TBaseKey::F3, tv::kbAltShift, tv::kbAltF3},
      {TBaseKey::F12, tv::kbAltShift, tv::kbAltF12},
      {TBaseKey::F10, 0, tv::kbF10},
      {TBaseKey::Tab, tv::kbShift, tv::kbShiftTab},
      {TBaseKey::Back, tv::kbAltShift, tv::kbAltBack},
      {TBaseKey::Left, tv::kbCtrlShift, tv::kbCtrlLeft},
      {TBaseKey::Up, tv::kbAltShift, tv::kbAltUp},
      // No code of its own: the plain key, the shift state says the rest.
      {TBaseKey::Up, tv::kbShift, tv::kbUp},
      {TBaseKey::Esc, tv::kbAltShift, tv::kbEsc},
      // Ctrl wins over Shift, Alt over Shift.
      {TBaseKey::Left, tv::kbCtrlShift | tv::kbShift, tv::kbCtrlLeft},
      {TBaseKey::F2, tv::kbAltShift | tv::kbShift, tv::kbAltF2},
      {TBaseKey::Ins, tv::kbAltShift | tv::kbShift, tv::kbShiftIns},
  };
  for (const TCase& c : cases) {
    const tv::TKeyPress k = tv::NormalizeKey(c.Key, c.Mods);
    EXPECT_EQ(k.KeyCode, c.Code) << int(c.Key) << "/" << int(c.Mods);
    // The modifiers must come back unchanged even where the code drops them: Up with Shift gives
    // kbUp, so ShiftState is what still tells it from a plain Up.
    EXPECT_EQ(k.ShiftState, c.Mods) << int(c.Key);
  }
}

TEST(KeyTable, CharacterKeysCarryTheirByte) {
  EXPECT_EQ(tv::NormalizeKey(TBaseKey::Enter, 0).CharCode, 0x0D);
  EXPECT_EQ(tv::NormalizeKey(TBaseKey::Tab, 0).CharCode, 0x09);
  EXPECT_EQ(tv::NormalizeKey(TBaseKey::Esc, 0).CharCode, 0x1B);
  // With Shift, Tab has a code of its own, kbShiftTab, and no longer carries byte 9.
  EXPECT_EQ(tv::NormalizeKey(TBaseKey::Tab, tv::kbShift).CharCode, 0);
  EXPECT_EQ(tv::NormalizeKey(TBaseKey::F1, 0).CharCode, 0);
}

TEST(KeyTable, ControlBytesAndAltCharacters) {
  // Ch and Mods go in; Code, Char and State must come out. State can differ from Mods: byte 0x19
  // arrives without modifiers and leaves as kbCtrlY with kbCtrlShift, because the byte itself
  // implies Ctrl.
  struct TCase {
    std::uint8_t Ch, Mods;
    std::uint16_t Code;
    std::uint8_t Char, State;
  };
  // Bytes 8, 9, 0x0D and 0x1B also lie in the control range but are keys of their own, so their
  // State stays 0. With Alt, a key that has an Alt code loses its character: 'x' and 'X' both give
  // kbAltX and Char 0.
  const TCase cases[] = {
      {0x19, 0, tv::kbCtrlY, 0x19, tv::kbCtrlShift},
      {0x01, 0, tv::kbCtrlA, 0x01, tv::kbCtrlShift},
      {0x1A, 0, tv::kbCtrlZ, 0x1A, tv::kbCtrlShift},
      {0x0A, 0, tv::kbCtrlJ, 0x0A, tv::kbCtrlShift},
      {0x7F, 0, tv::kbBack, 0x08, 0},
      {0x08, 0, tv::kbBack, 0x08, 0},
      {0x0D, 0, tv::kbEnter, 0x0D, 0},
      {0x09, 0, tv::kbTab, 0x09, 0},
      {0x1B, 0, tv::kbEsc, 0x1B, 0},
      {' ', 0, tv::kbSpace, ' ', 0},
      {'x', tv::kbAltShift, tv::kbAltX, 0, tv::kbAltShift},
      {'X', tv::kbAltShift, tv::kbAltX, 0, tv::kbAltShift},
      {'1', tv::kbAltShift, tv::kbAlt1, 0, tv::kbAltShift},
      {'-', tv::kbAltShift, tv::kbAltMinus, 0, tv::kbAltShift},
      {0x7F, tv::kbAltShift, tv::kbAltBack, 0, tv::kbAltShift},
      {'a', 0, 'a', 'a', 0},
      {'.', tv::kbAltShift, '.', '.', tv::kbAltShift},  // AltGr-like: text
  };
  for (const TCase& c : cases) {
    tv::TKeyPress k;
    ASSERT_TRUE(tv::NormalizeChar(c.Ch, c.Mods, k)) << int(c.Ch);
    EXPECT_EQ(k.KeyCode, c.Code) << int(c.Ch);
    EXPECT_EQ(k.CharCode, c.Char) << int(c.Ch);
    EXPECT_EQ(k.ShiftState, c.State) << int(c.Ch);
  }
  tv::TKeyPress k;
  EXPECT_FALSE(tv::NormalizeChar(0, 0, k));
}

TEST(KeyTable, ShiftStateOfAgreesWithTheTable) {
  // Every code the table gives for a single modifier maps back to it.
  for (int k = 0; k < static_cast<int>(TBaseKey::Count); ++k)
    for (int mi : {0, int(tv::kbShift), int(tv::kbCtrlShift), int(tv::kbAltShift)}) {
      // The list holds ints because its elements must share one type; the value is narrowed again
      // for the call.
      const auto m = static_cast<std::uint8_t>(mi);
      const tv::TKeyPress p = tv::NormalizeKey(static_cast<TBaseKey>(k), m);
      const std::uint8_t back = tv::ShiftStateOf(p.KeyCode);
      // Zero is allowed since a key without a code for m falls back to the plain one: Esc with Alt
      // gives kbEsc, from which no modifier can be read.
      EXPECT_TRUE(back == m || back == 0) << k << "/" << int(m);
      // Where the modifier did change the code, it must be recoverable: F6 with Shift gives
      // kbShiftF6, so back has to be kbShift.
      if (p.KeyCode != tv::NormalizeKey(static_cast<TBaseKey>(k), 0).KeyCode) {
        EXPECT_EQ(back, m) << k << "/" << int(m);
      }
    }
  EXPECT_EQ(tv::ShiftStateOf(tv::kbAltX), tv::kbAltShift);
  EXPECT_EQ(tv::ShiftStateOf(tv::kbAlt9), tv::kbAltShift);
  EXPECT_EQ(tv::ShiftStateOf(tv::kbCtrlY), tv::kbCtrlShift);
  EXPECT_EQ(tv::ShiftStateOf(tv::kbShiftF6), tv::kbShift);
  EXPECT_EQ(tv::ShiftStateOf('a'), 0);
  EXPECT_EQ(tv::ShiftStateOf(tv::kbEnter), 0);
}

}  // namespace
