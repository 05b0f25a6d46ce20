// Reading and writing dialog data records byte by byte, low byte first, so
// a record's layout is the same whatever the host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tv {

inline std::uint16_t GetRecWord(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline void PutRecWord(void* p, std::uint16_t w) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = static_cast<std::uint8_t>(w & 0xFF);
  b[1] = static_cast<std::uint8_t>(w >> 8);
}

inline std::uint32_t GetRecLong(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

inline void PutRecLong(void* p, std::uint32_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// References in records (a text for a parameter, a collection for a list)
// take the width of a pointer, since a 32-bit slot cannot hold one here.
inline constexpr std::size_t RecPtrSize = sizeof(void*);

inline void* GetRecPtr(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  std::uintptr_t v = 0;
  for (std::size_t i = 0; i < RecPtrSize; ++i) v |= static_cast<std::uintptr_t>(b[i]) << (8 * i);
  return reinterpret_cast<void*>(v);
}

inline void PutRecPtr(void* p, const void* ptr) {
  auto* b = static_cast<std::uint8_t*>(p);
  const auto v = reinterpret_cast<std::uintptr_t>(ptr);
  for (std::size_t i = 0; i < RecPtrSize; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace tv
