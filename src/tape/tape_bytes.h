// The bytes of a recording before modulation: the 10-byte header and the
// body with its block checksums, end mark and final checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tape/tape_format.h"

namespace tape {

struct TTapeBytes {
  std::vector<std::uint8_t> Header;  // identity, name field, name checksum
  std::vector<std::uint8_t> Body;    // data, block checksums, FF FF, final checksum
};

// The tape bytes of a checked name (see CheckTapeName) and the program
// bytes: the memory image without its leading and its closing 0xFF.
TTapeBytes BuildTapeBytes(std::string_view name, const std::vector<std::uint8_t>& data,
                          std::uint8_t ident = IdentBasic);

// Where a pocket computer would stop reading early: the offset in body of
// the first of two 0xFF in a row that come before the end mark, or nullopt.
std::optional<std::size_t> EarlyEndInBody(const std::vector<std::uint8_t>& body);

}  // namespace tape
