// Alt codes of letters and digits: the PC keyboard's scan codes.
#include "tv/backend/keys.h"

namespace tv {
namespace {

// Scan codes of 'A'..'Z' in alphabetical order.
constexpr std::uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Alt-1..Alt-9 are 0x78..0x80 and Alt-0 follows them at 0x81.
std::uint8_t DigitScan(char c) { return c == '0' ? 0x81 : static_cast<std::uint8_t>(0x78 + (c - '1')); }

}  // namespace

std::uint16_t GetAltCode(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint16_t>(kLetterScan[c - 'A'] << 8);
  if (c >= '0' && c <= '9') return static_cast<std::uint16_t>(DigitScan(c) << 8);
  return 0;
}

char GetAltChar(std::uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  const std::uint8_t scan = static_cast<std::uint8_t>(keyCode >> 8);
  if (scan == 0) return 0;
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
  if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
  if (scan == 0x81) return '0';
  return 0;
}

}  // namespace tv
