// The decimal validators share one typing rule, one range rule and one
// conversion; only the range and the width in the record differ.
#include "ui/controls/valid_obj.h"

#include "tv/objects/data_record.h"
#include "tv/objects/streams.h"

namespace ui {
namespace {

bool AllDigits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The value of a run of digits, saturated so that no length of text can
// overflow; -1 when the text is empty or holds anything else.
std::int64_t DecimalValue(const std::string& s) {
  if (s.empty() || !AllDigits(s)) return -1;
  std::int64_t v = 0;
  for (char c : s) {
    v = v * 10 + (c - '0');
    if (v > 0xFFFFFFFFLL) return 0x100000000LL;
  }
  return v;
}

bool InRange(const std::string& s, std::uint32_t max) {
  const std::int64_t v = DecimalValue(s);
  return v >= 0 && v <= static_cast<std::int64_t>(max);
}

// width 1 or 2 bytes; max is the largest value the field accepts.
std::uint16_t Convert(std::string& s, void* buffer, tv::TVTransfer flag, int width, std::uint32_t max) {
  switch (flag) {
    case tv::vtDataSize:
      break;
    case tv::vtSetData: {
      const auto* b = static_cast<const std::uint8_t*>(buffer);
      s = std::to_string(width == 1 ? b[0] : tv::GetRecWord(buffer));
      break;
    }
    case tv::vtGetData: {
      // A field that was never valid reads as 0, one beyond the range as
      // its largest value: the record never gets a value the field refuses.
      std::int64_t v = DecimalValue(s);
      if (v < 0) v = 0;
      if (v > static_cast<std::int64_t>(max)) v = max;
      if (width == 1)
        *static_cast<std::uint8_t*>(buffer) = static_cast<std::uint8_t>(v);
      else
        tv::PutRecWord(buffer, static_cast<std::uint16_t>(v));
      break;
    }
  }
  return static_cast<std::uint16_t>(width);
}

}  // namespace

bool TLineNumberValidator::IsValidInput(std::string& s, bool) { return AllDigits(s); }
bool TLineNumberValidator::IsValid(const std::string& s) { return InRange(s, MaxLineNumberInput); }
std::uint16_t TLineNumberValidator::Transfer(std::string& s, void* buffer, tv::TVTransfer flag) {
  return Convert(s, buffer, flag, 2, MaxLineNumberInput);
}

bool TByteValidator::IsValidInput(std::string& s, bool) { return AllDigits(s); }
bool TByteValidator::IsValid(const std::string& s) { return InRange(s, 255); }
std::uint16_t TByteValidator::Transfer(std::string& s, void* buffer, tv::TVTransfer flag) {
  return Convert(s, buffer, flag, 1, 255);
}

bool TWordValidator::IsValidInput(std::string& s, bool) { return AllDigits(s); }
bool TWordValidator::IsValid(const std::string& s) { return InRange(s, 65535); }
std::uint16_t TWordValidator::Transfer(std::string& s, void* buffer, tv::TVTransfer flag) {
  return Convert(s, buffer, flag, 2, 65535);
}

void RegisterValidObj() {
  static const bool done = [] {
    tv::RegisterType(tv::MakeStreamRec<TLineNumberValidator>(idLineNumberValidator));
    tv::RegisterType(tv::MakeStreamRec<TByteValidator>(idByteValidator));
    tv::RegisterType(tv::MakeStreamRec<TWordValidator>(idWordValidator));
    return true;
  }();
  (void)done;
}

}  // namespace ui
