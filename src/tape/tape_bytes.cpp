// Building the tape bytes of a program.
#include "tape/tape_bytes.h"

#include "tape/tape_checksum.h"
#include "tape/tape_name.h"

namespace tape {

TTapeBytes BuildTapeBytes(std::string_view name, const std::vector<std::uint8_t>& data, std::uint8_t ident) {
  TTapeBytes out;
  out.Header.push_back(ident);
  TTapeChecksum sum;
  for (const std::uint8_t b : EncodeNameField(name)) {
    out.Header.push_back(b);
    sum.Add(b);
  }
  out.Header.push_back(sum.Value());

  sum.Reset();
  std::size_t inBlock = 0;
  out.Body.reserve(data.size() + data.size() / BlockLength + 3);
  for (std::size_t i = 0; i < data.size(); ++i) {
    out.Body.push_back(data[i]);
    sum.Add(data[i]);
    // No block checksum straight after the last program byte: that block's
    // sum runs on into the end mark.
    if (++inBlock == BlockLength && i + 1 < data.size()) {
      out.Body.push_back(sum.Value());
      sum.Reset();
      inBlock = 0;
    }
  }
  out.Body.push_back(EndByte);
  sum.Add(EndByte);
  out.Body.push_back(EndByte);
  out.Body.push_back(sum.Value());
  return out;
}

std::optional<std::size_t> EarlyEndInBody(const std::vector<std::uint8_t>& body) {
  // The last three bytes are the end mark and the final checksum; a 0xFF
  // just before the end mark would already end the recording.
  for (std::size_t i = 0; i + 3 < body.size(); ++i)
    if (body[i] == EndByte && body[i + 1] == EndByte) return i;
  return std::nullopt;
}

}  // namespace tape
