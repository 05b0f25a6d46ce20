// Base key x Shift/Ctrl/Alt.
#include "tv/backend/key_table.h"

#include "tv/backend/keys.h"

namespace tv {
namespace {

// Gives a base key or a character with modifiers one key code, using a constant table with one row
// per base key. NormalizeKey picks a column of the row by modifier; NormalizeChar sends characters
// that are keys in their own right through it and works out the rest itself. ShiftStateOf goes the
// other way, searching the same table for the modifier a code implies.
struct TRow {
  std::uint16_t Plain, Shift, Ctrl, Alt;  // 0: no code of its own
};

// Rows are indexed by the value of TBaseKey, so they must stay in its order. The assertion below
// checks only the count: two swapped rows would still compile.
constexpr TRow kRows[] = {
    {kbUp, 0, kbCtrlUp, kbAltUp},
    {kbDown, 0, kbCtrlDown, kbAltDown},
    {kbLeft, 0, kbCtrlLeft, kbAltLeft},
    {kbRight, 0, kbCtrlRight, kbAltRight},
    {kbHome, 0, kbCtrlHome, kbAltHome},
    {kbEnd, 0, kbCtrlEnd, kbAltEnd},
    {kbPgUp, 0, kbCtrlPgUp, kbAltPgUp},
    {kbPgDn, 0, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, 0},
    {kbDel, kbShiftDel, kbCtrlDel, 0},
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},
    {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},
    {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},
    {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},
    {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
    {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {kbTab, kbShiftTab, 0, 0},
    {kbEnter, 0, kbCtrlEnter, 0},
    {kbBack, 0, kbCtrlBack, kbAltBack},
    {kbEsc, 0, 0, 0},
    {kbSpace, 0, 0, kbAltSpace},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == static_cast<int>(TBaseKey::Count), "one row per base key");

}  // namespace

TKeyPress NormalizeKey(TBaseKey key, std::uint8_t mods) {
  const TRow& row = kRows[static_cast<int>(key)];
  std::uint16_t code = 0;
  // Ctrl wins over Alt, and Alt over Shift, but a 0 column passes the choice on. Ctrl-Shift-Tab
  // has no Ctrl code, so it becomes kbShiftTab; Shift-Up ends as plain kbUp.
  if ((mods & kbCtrlShift) && row.Ctrl)
    code = row.Ctrl;
  else if ((mods & kbAltShift) && row.Alt)
    code = row.Alt;
  else if ((mods & kbShift) && row.Shift)
    code = row.Shift;
  else
    code = row.Plain;
  TKeyPress k;
  k.KeyCode = code;
  // The low byte of a key code is its character (Tab, Enter, Esc, ...).
  k.CharCode = static_cast<std::uint8_t>(code & 0xFF);
  // Keeps every held modifier, including those the chosen code does not express.
  k.ShiftState = static_cast<std::uint8_t>(mods & (kbShift | kbCtrlShift | kbAltShift));
  return k;
}

std::uint8_t ShiftStateOf(std::uint16_t keyCode) {
  // Zero must leave early, or it would match the first empty column, Shift of the kbUp row.
  if (keyCode == 0) return 0;
  for (const TRow& row : kRows) {
    if (keyCode == row.Plain) return 0;
    if (keyCode == row.Shift) return kbShift;
    if (keyCode == row.Ctrl) return kbCtrlShift;
    if (keyCode == row.Alt) return kbAltShift;
  }
  if (GetAltChar(keyCode) || keyCode == kbAltMinus || keyCode == kbAltEqual) return kbAltShift;
  const std::uint8_t low = static_cast<std::uint8_t>(keyCode & 0xFF);
  // A low byte of 3 means 'C'; the high byte must also be that of Alt-C, matching how
  // NormalizeChar builds Ctrl-letter codes.
  if (low >= 0x01 && low <= 0x1A && (keyCode >> 8) == (GetAltCode(static_cast<char>('A' + low - 1)) >> 8))
    return kbCtrlShift;
  return 0;
}

bool NormalizeChar(std::uint8_t ch, std::uint8_t mods, TKeyPress& out) {
  mods = static_cast<std::uint8_t>(mods & (kbShift | kbCtrlShift | kbAltShift));
  switch (ch) {
    case 0x00:
      return false;
    // These cases must precede the 0x01..0x1A range, which would turn Backspace, Tab and Enter
    // into Ctrl-H, Ctrl-I and Ctrl-M.
    case 0x08:
    case 0x7F:
      out = NormalizeKey(TBaseKey::Back, mods);
      return true;
    case 0x09:
      out = NormalizeKey(TBaseKey::Tab, mods);
      return true;
    case 0x0D:
      out = NormalizeKey(TBaseKey::Enter, mods);
      return true;
    case 0x1B:
      out = NormalizeKey(TBaseKey::Esc, mods);
      return true;
    case ' ':
      out = NormalizeKey(TBaseKey::Space, mods);
      return true;
    default:
      break;
  }
  out = TKeyPress{};
  out.ShiftState = mods;
  if (ch >= 0x01 && ch <= 0x1A) {
    // The Ctrl-letter codes carry the letter's scan code and the control byte.
    out.KeyCode = static_cast<std::uint16_t>((GetAltCode(static_cast<char>('A' + ch - 1)) & 0xFF00) | ch);
    out.CharCode = ch;
    // The control byte itself implies Ctrl, even when the caller passed no modifier.
    out.ShiftState |= kbCtrlShift;
    return true;
  }
  if (ch < 0x20) {  // Ctrl-\ Ctrl-] Ctrl-^ Ctrl-_
    out.KeyCode = ch;
    out.CharCode = ch;
    out.ShiftState |= kbCtrlShift;
    return true;
  }
  if (mods & kbAltShift) {
    std::uint16_t alt = GetAltCode(static_cast<char>(ch));
    if (ch == '-') alt = kbAltMinus;
    if (ch == '=') alt = kbAltEqual;
    // With no Alt code, control falls through to text and Alt remains only in ShiftState.
    if (alt) {
      out.KeyCode = alt;
      return true;
    }
  }
  // Text. Alt with a character that has no Alt code stays text (AltGr on
  // many keyboards produces characters this way).
  out.KeyCode = ch;
  out.CharCode = ch;
  return true;
}

}  // namespace tv
