// The port geometry, the bit assignment of the cable and the link state that
// every link object of the process shares.
#pragma once

#include <cstdint>

namespace lnk {

inline constexpr std::uint16_t DatenRel = 0;
inline constexpr std::uint16_t EinRel = 1;
inline constexpr std::uint16_t AusRel = 2;

inline constexpr std::uint8_t FSteuerS = 1;    // our output line, data bit 0
inline constexpr std::uint8_t FSteuerE = 64;   // handshake input, status bit 6
inline constexpr std::uint8_t FDatenE0 = 8;    // nibble bit 0, status bit 3
inline constexpr std::uint8_t FDatenE1 = 16;   // nibble bit 1, status bit 4
inline constexpr std::uint8_t FDatenE2 = 32;   // nibble bit 2, status bit 5
inline constexpr std::uint8_t FDatenE3 = 128;  // nibble bit 3, status bit 7

// The time-out factor a process starts with.
inline constexpr std::uint16_t StartTimeOutT = 63;

extern std::uint16_t DatenPort;
extern std::uint16_t EinPort;
extern std::uint16_t AusPort;
extern std::uint16_t TimeOutT;

// The nibble carried by a status byte.
constexpr std::uint8_t StatusNibble(std::uint8_t status) {
  return static_cast<std::uint8_t>(((status & 0x38) >> 3) | ((status & 0x80) >> 4));
}

// The status data lines that carry a nibble (the inverse of StatusNibble).
constexpr std::uint8_t NibbleStatus(std::uint8_t nibble) {
  return static_cast<std::uint8_t>(((nibble & 0x07) << 3) | ((nibble & 0x08) << 4));
}

}  // namespace lnk
