// The one table that turns a key and its modifiers into a kb... code, shared
// by every input path (escape sequences, terminfo strings, control bytes).
#pragma once

#include <cstdint>

namespace tv {

// Keys that terminals report by name rather than by character.
enum class TBaseKey : std::uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Tab,
  Enter,
  Back,
  Esc,
  Space,
  Count
};

struct TKeyPress {
  std::uint16_t KeyCode = 0;
  std::uint8_t CharCode = 0;
  std::uint8_t ShiftState = 0;
};

// mods: any of kbShift, kbCtrlShift, kbAltShift. When no code exists for
// the exact combination, Ctrl wins over Alt and Alt over Shift, so
// Ctrl-Shift-Left still moves by a word; ShiftState always tells the whole
// truth (Shift-Up is kbUp with kbShift set).
TKeyPress NormalizeKey(TBaseKey key, std::uint8_t mods);

// A character byte typed with modifiers: Alt-letters and Alt-digits get
// their Alt codes, control bytes their Ctrl-letter codes or their key
// (0x08 and 0x7F Backspace, 0x09 Tab, 0x0D Enter, 0x1B Esc); anything else
// is text. Returns false for a byte that is no key at all (NUL).
bool NormalizeChar(std::uint8_t ch, std::uint8_t mods, TKeyPress& out);

// The shift state a decoded key with this code carries: kbAltShift for the
// Alt codes, kbCtrlShift for the Ctrl codes, kbShift for the Shift codes, 0
// for the rest. Lets injected keys look exactly like typed ones.
std::uint8_t ShiftStateOf(std::uint16_t keyCode);

}  // namespace tv
