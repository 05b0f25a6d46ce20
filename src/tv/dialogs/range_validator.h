// Two general validators: a filter that allows a set of characters, and a
// range check of a whole number that can also be exchanged as a 32-bit value.
#pragma once

#include <bitset>
#include <cstdint>

#include "tv/dialogs/validator.h"

namespace tv {

// Accepts texts made only of the allowed characters.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(std::string_view validChars);
  // Stream form: the TValidator form, then the 32-byte character set.
  explicit TFilterValidator(TStream& s);
  void Store(TStream& s) const;

  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;

  std::bitset<256> ValidChars;
};

// Accepts a decimal number from Min to Max (a minus sign only when Min is
// negative); with voTransfer set it exchanges the value as a 32-bit integer.
class TRangeValidator : public TFilterValidator {
 public:
  TRangeValidator(std::int32_t aMin, std::int32_t aMax);
  // Stream form: the TFilterValidator form, then Min and Max.
  explicit TRangeValidator(TStream& s);
  void Store(TStream& s) const;

  bool IsValid(const std::string& s) override;
  std::uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag) override;

  std::int32_t Min, Max;
};

}  // namespace tv
