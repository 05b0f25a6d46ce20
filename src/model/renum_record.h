// The data record of the renumber dialog: 14 bytes, little-endian, no gaps,
// filled by the dialog's controls in this order.
#pragma once

#include <array>
#include <cstdint>

namespace model {

struct RenDlgRec {
  std::uint16_t QEndZ = 0;
  std::uint16_t ZAnfZ = 0;
  std::uint16_t ZEndZ = 0;
  std::uint8_t Merge = 0;
  std::uint16_t Modus = 0;  // mode minus 1: 0 move, 1 fixed step, 2 spread
  std::uint16_t Copy = 0;   // low byte not 0: copy instead of move
  std::uint8_t Diff = 10;
  std::uint16_t QAnfZ = 0;
};

inline constexpr std::size_t RenDlgRecSize = 14;

std::array<std::uint8_t, RenDlgRecSize> EncodeRenDlgRec(const RenDlgRec& r);
RenDlgRec DecodeRenDlgRec(const std::array<std::uint8_t, RenDlgRecSize>& b);

}  // namespace model
