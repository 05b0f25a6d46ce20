// What a checked recording carries: its identity, its name and the program
// bytes, each with the time at which it began in the recording.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tape {

struct TTapeRecord {
  std::uint8_t Ident = 0;
  std::string Name;
  std::vector<std::uint8_t> Data;  // the memory image without its leading and closing 0xFF
  std::vector<float> Times;        // seconds into the recording, one per byte of Data
  std::size_t Blocks = 0;          // blocks of 120 bytes whose checksum was checked
};

}  // namespace tape
