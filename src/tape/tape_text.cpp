// Numbers and times in messages.
#include "tape/tape_text.h"

#include <cstdio>

namespace tape {

// Formats numbers and times with snprintf in small local buffers; the returned string is a copy,
// so nothing refers to a buffer after its function ends.
std::string HexByte(std::uint8_t b) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(b));
  return buf;
}

std::string HexWord(std::uint32_t v) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(v));
  return buf;
}

std::string AtTime(double seconds) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "at %.2f s: ", seconds);
  return buf;
}

}  // namespace tape
