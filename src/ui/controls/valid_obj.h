// Validators for dialog fields that take a decimal number and hand it to the
// data record as a Byte or a Word: line numbers, bytes and words.
#pragma once

#include <cstdint>
#include <string>

#include "tv/dialogs/validator.h"

namespace ui {

enum : std::uint16_t {
  idLineNumberValidator = 1200,
  idByteValidator = 1201,
  idWordValidator = 1202,
};

// The largest line number a field may take.
inline constexpr std::uint32_t MaxLineNumberInput = 65279;

// Accepts 0..65279 and exchanges it as a Word.
class TLineNumberValidator : public tv::TValidator {
 public:
  TLineNumberValidator() = default;
  explicit TLineNumberValidator(tv::TStream& s) : TValidator(s) {}
  void Store(tv::TStream& s) const { TValidator::Store(s); }

  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;
  std::uint16_t Transfer(std::string& s, void* buffer, tv::TVTransfer flag) override;
};

// Accepts 0..255 and exchanges it as a Byte.
class TByteValidator : public tv::TValidator {
 public:
  TByteValidator() = default;
  explicit TByteValidator(tv::TStream& s) : TValidator(s) {}
  void Store(tv::TStream& s) const { TValidator::Store(s); }

  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;
  std::uint16_t Transfer(std::string& s, void* buffer, tv::TVTransfer flag) override;
};

// Accepts 0..65535 and exchanges it as a Word.
class TWordValidator : public tv::TValidator {
 public:
  TWordValidator() = default;
  explicit TWordValidator(tv::TStream& s) : TValidator(s) {}
  void Store(tv::TStream& s) const { TValidator::Store(s); }

  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;
  std::uint16_t Transfer(std::string& s, void* buffer, tv::TVTransfer flag) override;
};

// Registers the three validators (1200, 1201, 1202). Later calls do nothing.
void RegisterValidObj();

}  // namespace ui
