// How the cassette code writes numbers and times in its messages.
#pragma once

#include <cstdint>
#include <string>

namespace tape {

// "3F": a byte as two hexadecimal digits.
std::string HexByte(std::uint8_t b);
// "FB00": an address as four (or more) hexadecimal digits.
std::string HexWord(std::uint32_t v);
// "at 12.34 s: " before a message about what happened at that time.
std::string AtTime(double seconds);

}  // namespace tape
