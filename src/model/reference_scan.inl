// The reference scan shared by collecting and rewriting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/constants.h"
#include "model/keywords.h"

namespace model {

// The keywords followed by line numbers (ON … GOTO and ON … GOSUB are
// GOTO and GOSUB with a list).
inline bool IsReferenceCode(std::uint8_t b) { return b == kwGOTO || b == kwGOSUB || b == kwTHEN || b == kwRESTORE; }

template <class Fn>
void ScanReferences(std::string_view d, Fn&& fn) {
  bool quoted = false;
  std::size_t i = 3;
  const std::size_t n = d.size();
  while (i < n) {
    const auto b = static_cast<std::uint8_t>(d[i]);
    if (b == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted || !IsReferenceCode(b)) {
      ++i;
      continue;
    }
    ++i;
    for (;;) {
      const std::size_t first = i;
      std::uint32_t nr = 0;
      while (i < n && d[i] >= '0' && d[i] <= '9') {
        if (i - first < 5) nr = nr * 10 + static_cast<std::uint32_t>(d[i] - '0');
        ++i;
      }
      if (i == first) break;  // a variable, an expression or a label
      if (nr <= MaxLineNr) fn(static_cast<std::uint16_t>(nr), first, i);
      if (i < n && d[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
  }
}

// The stored form d with every jump reference that map gives a new number
// (map.NewNumber(nr) != 0) rewritten and the length byte set again, or
// nullopt when nothing changes. May be longer than 255 bytes.
template <class Map>
std::optional<std::string> RewriteReferences(std::string_view d, const Map& map) {
  std::string out;
  std::size_t copied = 0;
  bool changed = false;
  ScanReferences(d, [&](std::uint16_t nr, std::size_t first, std::size_t last) {
    const std::uint16_t neu = map.NewNumber(nr);
    if (neu == 0) return;
    if (!changed) out.reserve(d.size() + 8);
    changed = true;
    out.append(d, copied, first - copied);
    out += std::to_string(neu);
    copied = last;
  });
  if (!changed) return std::nullopt;
  out.append(d, copied, std::string::npos);
  if (out.size() >= 3) out[2] = static_cast<char>((out.size() - 3) & 0xFF);
  return out;
}

}  // namespace model
