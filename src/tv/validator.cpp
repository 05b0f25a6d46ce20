// The base validator accepts everything and converts nothing.
#include "tv/validator.h"

namespace tv {

TValidator::TValidator(TStream& s) { Options = s.ReadWord(); }

void TValidator::Store(TStream& s) const { s.WriteWord(Options); }

bool TValidator::IsValidInput(std::string&, bool) { return true; }

bool TValidator::IsValid(const std::string&) { return true; }

std::uint16_t TValidator::Transfer(std::string&, void*, TVTransfer) { return 0; }

// Error runs after IsValid has refused the text and before false goes back, so the caller need not
// report the refusal itself.
bool TValidator::Validate(const std::string& s) {
  if (IsValid(s)) return true;
  Error();
  return false;
}

// Reads byte by byte, low byte first, so p may be unaligned and the host's byte order does not
// matter: the bytes 34 12 (hex) give 0x1234.
std::uint16_t GetRecWord(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

void PutRecWord(void* p, std::uint16_t w) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = static_cast<std::uint8_t>(w & 0xFF);
  b[1] = static_cast<std::uint8_t>(w >> 8);
}

// The bytes are widened to 32 unsigned bits before the shift; as plain int, a top byte of 0x80 or
// more would reach the sign bit.
std::uint32_t GetRecLong(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void PutRecLong(void* p, std::uint32_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Rebuilds the address PutRecPtr stored, so the value has meaning only in the process that wrote
// the record.
void* GetRecPtr(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  std::uintptr_t v = 0;
  for (std::size_t i = 0; i < RecPtrSize; ++i) v |= static_cast<std::uintptr_t>(b[i]) << (8 * i);
  return reinterpret_cast<void*>(v);
}

void PutRecPtr(void* p, const void* ptr) {
  auto* b = static_cast<std::uint8_t*>(p);
  const auto v = reinterpret_cast<std::uintptr_t>(ptr);
  for (std::size_t i = 0; i < RecPtrSize; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace tv
