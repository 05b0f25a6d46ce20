// Validators of decimal fields that exchange their value with the dialog's
// record as a word or a byte: line numbers, bytes and words.
#pragma once

#include <cstdint>
#include <string>

#include "tv/validator.h"

namespace ui {

// Type identifiers in streams.
enum : std::uint16_t {
  idLineNumberValidator = 1200,
  idByteValidator = 1201,
  idWordValidator = 1202,
};

// Digits only while typing; a value up to MaxValue when confirmed; Width
// bytes in the record.
class TNumberValidator : public tv::TValidator {
 public:
  TNumberValidator() = default;
  explicit TNumberValidator(tv::TStream& s) : TValidator(s) {}

  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;
  std::uint16_t Transfer(std::string& s, void* buffer, tv::TVTransfer flag) override;

 protected:
  virtual std::uint32_t MaxValue() const = 0;
  virtual std::uint16_t Width() const = 0;
};

class TLineNumberValidator : public TNumberValidator {
 public:
  using TNumberValidator::TNumberValidator;
  void Store(tv::TStream& s) const { TValidator::Store(s); }

 protected:
  std::uint32_t MaxValue() const override { return 65279; }
  std::uint16_t Width() const override { return 2; }
};

class TByteValidator : public TNumberValidator {
 public:
  using TNumberValidator::TNumberValidator;
  void Store(tv::TStream& s) const { TValidator::Store(s); }

 protected:
  std::uint32_t MaxValue() const override { return 255; }
  std::uint16_t Width() const override { return 1; }
};

class TWordValidator : public TNumberValidator {
 public:
  using TNumberValidator::TNumberValidator;
  void Store(tv::TStream& s) const { TValidator::Store(s); }

 protected:
  std::uint32_t MaxValue() const override { return 65535; }
  std::uint16_t Width() const override { return 2; }
};

// Registers the three (1200, 1201, 1202); only the first call registers.
void RegisterValidObj();

}  // namespace ui
