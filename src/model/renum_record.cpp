// Byte form of the renumber dialog's record.
#include "model/renum_record.h"

namespace model {
namespace {

// Turns the record into its 14 bytes and back, word by word at fixed offsets, so neither struct
// padding nor the host's byte order matters. Encoding and decoding must keep the same offsets.
void PutWord(std::array<std::uint8_t, RenDlgRecSize>& b, std::size_t at, std::uint16_t w) {
  b[at] = static_cast<std::uint8_t>(w & 0xFF);
  // 0x1234 is stored as 34 12.
  b[at + 1] = static_cast<std::uint8_t>(w >> 8);
}

std::uint16_t GetWord(const std::array<std::uint8_t, RenDlgRecSize>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::array<std::uint8_t, RenDlgRecSize> EncodeRenDlgRec(const RenDlgRec& r) {
  std::array<std::uint8_t, RenDlgRecSize> b{};
  PutWord(b, 0, r.QEndZ);
  PutWord(b, 2, r.ZAnfZ);
  PutWord(b, 4, r.ZEndZ);
  b[6] = r.Merge;
  // Modus starts at odd offset 7, right behind the single byte of Merge.
  PutWord(b, 7, r.Modus);
  PutWord(b, 9, r.Copy);
  b[11] = r.Diff;
  PutWord(b, 12, r.QAnfZ);
  return b;
}

RenDlgRec DecodeRenDlgRec(const std::array<std::uint8_t, RenDlgRecSize>& b) {
  RenDlgRec r;
  r.QEndZ = GetWord(b, 0);
  r.ZAnfZ = GetWord(b, 2);
  r.ZEndZ = GetWord(b, 4);
  r.Merge = b[6];
  r.Modus = GetWord(b, 7);
  r.Copy = GetWord(b, 9);
  r.Diff = b[11];
  r.QAnfZ = GetWord(b, 12);
  return r;
}

}  // namespace model
