// A number validator like the program's own: digits while typing, a range
// when confirmed, and the value in the record at a fixed width.
#pragma once

#include <charconv>
#include <string>

#include "tv/dialogs/validator.h"
#include "tv/objects/data_record.h"

namespace tv::testing {

class TNumberValidator : public TValidator {
 public:
  TNumberValidator(std::uint32_t aMax, std::uint16_t aWidth) : Max(aMax), Width(aWidth) {}
  bool IsValidInput(std::string& s, bool) override { return s.find_first_not_of("0123456789") == std::string::npos; }
  bool IsValid(const std::string& s) override {
    if (s.empty() || !IsValidInput(const_cast<std::string&>(s), true)) return false;
    std::uint64_t v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v <= Max;
  }
  std::uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag) override {
    if (flag == vtSetData) {
      s = std::to_string(Width == 1 ? *static_cast<std::uint8_t*>(buffer) : GetRecWord(buffer));
    } else if (flag == vtGetData) {
      std::uint32_t v = 0;
      std::from_chars(s.data(), s.data() + s.size(), v);
      if (Width == 1)
        *static_cast<std::uint8_t*>(buffer) = static_cast<std::uint8_t>(v);
      else
        PutRecWord(buffer, static_cast<std::uint16_t>(v));
    }
    return Width;
  }
  std::uint32_t Max;
  std::uint16_t Width;
};

}  // namespace tv::testing
