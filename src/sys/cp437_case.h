// Upper case of code page 437 letters, for matching names and hot letters
// without regard to case.
#pragma once

#include <cstdint>

namespace tv {

// ASCII letters and the accented letters that have capitals.
inline std::uint8_t Cp437UpCase(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x81:
      return 0x9A;  // u umlaut
    case 0x82:
      return 0x90;  // e acute
    case 0x84:
      return 0x8E;  // a umlaut
    case 0x86:
      return 0x8F;  // a ring
    case 0x87:
      return 0x80;  // c cedilla
    case 0x91:
      return 0x92;  // ae
    case 0x94:
      return 0x99;  // o umlaut
    case 0xA4:
      return 0xA5;  // n tilde
    default:
      return c;
  }
}

}  // namespace tv
