// Fixed numbers and texts of the BASIC program model: addresses in the
// pocket computer, the separator row and the capacities of the containers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace model {

inline constexpr std::uint16_t DefaultBasisAdr = 0x8200;  // 33280
inline constexpr std::uint16_t BasicPnt = 0xFF01;         // program pointer block
inline constexpr std::uint8_t CompMergeLine = 0xFF;       // start and end mark of an image
inline constexpr std::string_view MergeLine =
    "    ************************* Neuer MERGE-Bereich *************************";

inline constexpr int PrgLimit = 5;
inline constexpr int PrgDelta = 10;
inline constexpr int MaxMerge = 10;

// Capacity and growth of a new merge area; the first growth reaches the
// collection maximum at once.
inline constexpr int LineCollLimit = 1000;
inline constexpr int LineCollDelta = 16380;

// Below this base address an upload goes to DefaultBasisAdr instead.
inline constexpr std::uint16_t UploadBaseThreshold = 0x8000;
// The memory image must end below this address.
inline constexpr std::uint32_t ImageEndLimit = 0xFB00;

// Line numbers run from 1 to this value; a high byte of 0xFF would read as
// an end mark in the memory image.
inline constexpr std::uint16_t MaxLineNr = 65279;
// A stored line (number, length byte, body, end mark) is at most this long.
inline constexpr std::size_t MaxStoredLen = 255;
// Largest body length byte L (body plus end mark).
inline constexpr std::uint8_t MaxBodyLen = 252;

inline constexpr std::uint8_t EndOfLine = 0x0D;

}  // namespace model
