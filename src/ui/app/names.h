// Generated program names, window numbers and the program's own directory.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// "NONAME" + the counter (at least two digits) + ".SBS"; the counter then
// steps on, wrapping after 255.
std::string NextNoName(std::uint8_t& counter);

// The lowest window number 1..9 whose bit in openWn is clear, or 0.
int LowestFreeWindowNumber(std::uint16_t openWn);

// The directory of the running program, ending in '/'.
std::string GetPrgPath();

// The bare name and extension of a path.
std::string BareName(const std::string& path);

}  // namespace ui
