// The cassette checksum.
#include "tape/tape_checksum.h"

namespace tape {

// Adding 0x9A to 0xF8 gives 0x101, wrapped to 0x02, then 0x0C.
std::uint8_t ChecksumAdd(std::uint8_t sum, std::uint8_t b) {
  unsigned s = sum + (b >> 4u);
  if (s > 0xFFu) s = (s + 1u) & 0xFFu;
  return static_cast<std::uint8_t>((s + (b & 0x0Fu)) & 0xFFu);
}

}  // namespace tape
