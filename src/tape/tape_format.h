// Fixed numbers of the cassette format of the PC-1401 family: tones and bit
// time, the two framings, the header layout and the block length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tape {

inline constexpr double BitSeconds = 0.002;      // 500 bit/s
inline constexpr double ZeroToneHz = 2000.0;     // bit 0: 4 periods
inline constexpr double OneToneHz = 4000.0;      // bit 1: 8 periods
inline constexpr double ShortHalfWave = 125e-6;  // one half-wave of the 1 tone

// File identities in the first header byte.
inline constexpr std::uint8_t IdentBasic = 0x70;  // PC-1401/02/03/21/50/60, 1260-62, 1350
inline constexpr std::uint8_t IdentBasicProtected = 0x71;
inline constexpr std::uint8_t IdentExtendedBasic = 0x72;  // PC-1360, 1475, 1280
inline constexpr std::uint8_t IdentExtendedProtected = 0x73;
inline constexpr std::uint8_t IdentData = 0x74;
inline constexpr std::uint8_t IdentMachineCode = 0x76;

inline constexpr std::size_t HeaderLength = 10;  // identity, name field, name checksum
inline constexpr std::size_t NameFieldLength = 8;
inline constexpr std::uint8_t NameFieldEnd = 0x5F;  // last byte of every name field
inline constexpr std::size_t BlockLength = 120;     // body bytes per block checksum
inline constexpr std::uint8_t EndByte = 0xFF;       // two of them in a row end a recording
inline constexpr int TrailerBits = 2;               // bits 1 after the final checksum

// The two nibble framings: how many stop bits follow each nibble.
enum class TTapeFraming {
  Standard,  // later PC-1401 ROM and the rest of the family: 16 / 13 bits a byte
  FirstRom,  // the first PC-1401 ROM: 15 / 12 bits a byte
};

struct TNibbleStops {
  int AfterHigh = 1;
  int AfterLow = 2;
};

TNibbleStops HeaderStops(TTapeFraming f);
TNibbleStops BodyStops(TTapeFraming f);

// "standard" or "first PC-1401 ROM", as printed for the user.
std::string_view FramingName(TTapeFraming f);

}  // namespace tape
