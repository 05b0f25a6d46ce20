/*
 * Checks decimal fields while they are typed and when they are finished, and moves their value
 * between text and data record. One set of methods serves each range: MaxValue() gives the upper
 * limit, Width() the bytes in the record. The digit test has to come before ValueOf, which takes
 * each character for a digit.
 */
#include "ui/validators.h"

#include "tv/data_record.h"

namespace ui {

namespace {

bool AllDigits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The value of a run of digits, saturated above any range we check.
std::uint32_t ValueOf(const std::string& s) {
  // The test after each digit keeps v * 10 + 9 within 32 bits: at most 16777215 * 10 + 9 =
  // 167772159.
  std::uint32_t v = 0;
  for (char c : s) {
    v = v * 10 + static_cast<std::uint32_t>(c - '0');
    if (v > 0xFFFFFF) return 0xFFFFFFFF;
  }
  return v;
}

}  // namespace

// Empty text passes here so that a field can be cleared while typing; IsValid refuses it.
bool TNumberValidator::IsValidInput(std::string& s, bool) { return AllDigits(s); }

bool TNumberValidator::IsValid(const std::string& s) {
  return !s.empty() && AllDigits(s) && ValueOf(s) <= MaxValue();
}

// The width is returned for each flag, and vtDataSize leaves the buffer untouched. When reading
// the field, empty text or text with a non-digit is stored as 0.
std::uint16_t TNumberValidator::Transfer(std::string& s, void* buffer, tv::TVTransfer flag) {
  auto* b = static_cast<std::uint8_t*>(buffer);
  switch (flag) {
    case tv::vtDataSize:
      break;
    case tv::vtSetData:
      s = std::to_string(Width() == 1 ? b[0] : tv::GetRecWord(b));
      break;
    case tv::vtGetData: {
      const std::uint32_t v = AllDigits(s) ? ValueOf(s) : 0;
      if (Width() == 1)
        b[0] = static_cast<std::uint8_t>(v);
      else
        tv::PutRecWord(b, static_cast<std::uint16_t>(v));
      break;
    }
  }
  return Width();
}

void RegisterValidObj() {
  static bool done = false;
  if (done) return;
  // Set before registering, so each later call returns at once and no id is registered twice.
  done = true;
  tv::RegisterType(tv::MakeStreamRec<TLineNumberValidator>(idLineNumberValidator));
  tv::RegisterType(tv::MakeStreamRec<TByteValidator>(idByteValidator));
  tv::RegisterType(tv::MakeStreamRec<TWordValidator>(idWordValidator));
}

}  // namespace ui
