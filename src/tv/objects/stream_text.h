// Texts longer than 255 characters in streams (static text, message
// texts): a word of length, then the bytes.
#pragma once

#include <string>

#include "tv/objects/streams.h"

namespace tv {

// ReadLongStr refuses (stReadError) a length that runs past the stream's end.
inline void WriteLongStr(TStream& s, const std::string& str) {
  const std::size_t n = str.size() > 0xFFFF ? 0xFFFF : str.size();
  s.WriteWord(static_cast<std::uint16_t>(n));
  if (n) s.Write(str.data(), n);
}

inline std::string ReadLongStr(TStream& s) {
  const std::uint16_t n = s.ReadWord();
  if (!s.Ok()) return {};
  if (n > s.GetSize() - s.GetPos()) {
    s.Error(stReadError, 0);
    return {};
  }
  std::string str(n, '\0');
  if (n) s.Read(str.data(), n);
  return s.Ok() ? str : std::string();
}

}  // namespace tv
