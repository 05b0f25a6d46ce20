// Filter and range validators.
#include "tv/dialogs/range_validator.h"

#include <charconv>

namespace tv {

// Checks text against a 256-bit character set and, for ranges, as a decimal number.
// TRangeValidator passes its allowed characters to the filter, so typing is checked by character
// alone, while IsValid adds the parse and the bounds. Both classes load in the order they store:
// the base part first, then their own fields.
TFilterValidator::TFilterValidator(std::string_view validChars) {
  for (char c : validChars) ValidChars.set(static_cast<std::uint8_t>(c));
}

// Bit k of byte i stands for character i * 8 + k, so '0' (48) is bit 0 of byte 6; Store must keep
// the same order.
TFilterValidator::TFilterValidator(TStream& s) : TValidator(s) {
  for (int i = 0; i < 32; ++i) {
    const std::uint8_t b = s.ReadByte();
    for (int k = 0; k < 8; ++k)
      if (b & (1 << k)) ValidChars.set(static_cast<std::size_t>(i * 8 + k));
  }
}

void TFilterValidator::Store(TStream& s) const {
  TValidator::Store(s);
  for (int i = 0; i < 32; ++i) {
    std::uint8_t b = 0;
    for (int k = 0; k < 8; ++k)
      if (ValidChars.test(static_cast<std::size_t>(i * 8 + k))) b = static_cast<std::uint8_t>(b | (1 << k));
    s.WriteByte(b);
  }
}

// An empty text passes. The cast keeps characters above 127 from becoming negative indexes.
bool TFilterValidator::IsValidInput(std::string& s, bool) {
  for (char c : s)
    if (!ValidChars.test(static_cast<std::uint8_t>(c))) return false;
  return true;
}

bool TFilterValidator::IsValid(const std::string& s) {
  std::string copy = s;
  return IsValidInput(copy, true);
}

TRangeValidator::TRangeValidator(std::int32_t aMin, std::int32_t aMax)
    : TFilterValidator(aMin < 0 ? "+-0123456789" : "+0123456789"), Min(aMin), Max(aMax) {}

// Min is read before Max because members are initialised in the order of their declaration;
// swapping the declarations would swap the values.
TRangeValidator::TRangeValidator(TStream& s)
    : TFilterValidator(s), Min(static_cast<std::int32_t>(s.ReadLong())), Max(static_cast<std::int32_t>(s.ReadLong())) {}

void TRangeValidator::Store(TStream& s) const {
  TFilterValidator::Store(s);
  s.WriteLong(static_cast<std::uint32_t>(Min));
  s.WriteLong(static_cast<std::uint32_t>(Max));
}

bool TRangeValidator::IsValid(const std::string& s) {
  if (!TFilterValidator::IsValid(s) || s.empty()) return false;
  std::string_view v = s;
  if (v[0] == '+') v.remove_prefix(1);
  std::int64_t value = 0;
  // from_chars takes a minus but no plus, hence the prefix removed above. The end check refuses
  // "1-2", where parsing stops after the 1, and 64 bits let 3000000000 parse and then fail against
  // Max.
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  return value >= Min && value <= Max;
}

std::uint16_t TRangeValidator::Transfer(std::string& s, void* buffer, TVTransfer flag) {
  if (!(Options & voTransfer)) return 0;
  switch (flag) {
    case vtDataSize:
      break;
    case vtSetData:
      s = std::to_string(static_cast<std::int32_t>(GetRecLong(buffer)));
      break;
    case vtGetData: {
      std::int64_t value = 0;
      std::string_view v = s;
      if (!v.empty() && v[0] == '+') v.remove_prefix(1);
      // When no number can be read, as in an empty text, value stays 0 and 0 is stored.
      std::from_chars(v.data(), v.data() + v.size(), value);
      PutRecLong(buffer, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
      break;
    }
  }
  return 4;
}

}  // namespace tv
