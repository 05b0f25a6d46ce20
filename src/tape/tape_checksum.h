// The cassette checksum: an 8-bit sum taken nibble by nibble, the carry of
// the high nibble wrapped round to the bottom, that of the low one dropped.
#pragma once

#include <cstdint>

namespace tape {

// The sum after adding byte b to sum.
std::uint8_t ChecksumAdd(std::uint8_t sum, std::uint8_t b);

class TTapeChecksum {
 public:
  void Add(std::uint8_t b) { sum_ = ChecksumAdd(sum_, b); }
  void Reset() { sum_ = 0; }
  std::uint8_t Value() const { return sum_; }

 private:
  std::uint8_t sum_ = 0;
};

}  // namespace tape
