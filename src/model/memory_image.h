// The memory image of a program in the pocket computer and its program
// pointer block, with the conversions to and from a TBasicProgram.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/constants.h"

namespace model {

class TBasicProgram;

// The six bytes at BasicPnt: start, end and last-merge-area address.
struct TProgramPointers {
  std::uint16_t Start = 0;
  std::uint16_t End = 0;
  std::uint16_t LastMerge = 0;
};

struct TMemoryImage {
  std::vector<std::uint8_t> Bytes;
  std::uint16_t Base = DefaultBasisAdr;
  std::uint32_t EndAddress = 0;  // Base + length - 1, without 16-bit wrap
  TProgramPointers Pointers;

  // The pocket computer only takes an image that ends below 0xFB00.
  bool Fits() const { return EndAddress < ImageEndLimit; }
  // The pointer block as written to BasicPnt, each word low byte first.
  std::array<std::uint8_t, 6> PointerBytes() const;
};

// The base an upload uses: BasisAdr from 0x8000 up, else DefaultBasisAdr.
std::uint16_t UploadBase(std::uint16_t basisAdr);

// Builds the image of prg at its upload base.
TMemoryImage BuildMemoryImage(const TBasicProgram& prg);

// Decodes a pointer block (low byte first); false when fewer than 6 bytes.
bool DecodePointerBytes(const std::uint8_t* bytes, std::size_t length, TProgramPointers& out);

// Splits an image read from the pocket computer, as a download does, into
// prg (normally a new program from Init). image holds the bytes from start
// to the end address; length 2 is the empty program and changes nothing.
// Every record is checked against the end of the image, its body length
// against 1..252, its line number against 0 and its end mark (0x0D as its
// last byte and nowhere before); a bad image leaves prg as it was and
// returns false with the reason in *reason.
bool SplitMemoryImage(TBasicProgram& prg, const std::uint8_t* image, std::size_t length, std::uint16_t start,
                      std::string* reason);

}  // namespace model
