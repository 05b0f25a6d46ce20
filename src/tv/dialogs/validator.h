// The base of input validators: an input line asks its validator whether a
// keystroke's result may stand, whether the final text is acceptable, and
// how the text is exchanged with the dialog's data record.
#pragma once

#include <cstdint>
#include <string>

#include "tv/objects/data_record.h"
#include "tv/objects/objects.h"
#include "tv/objects/streams.h"

namespace tv {

// Validator status.
enum : std::uint16_t {
  vsOk = 0,
  vsSyntax = 1,  // the validator itself is unusable
};

// Validator options.
enum : std::uint16_t {
  voFill = 0x0001,      // fill literal characters while typing
  voTransfer = 0x0002,  // the validator converts data for its input line
  voOnAppend = 0x0004,  // check input only when characters are appended
  voReserved = 0x00F8,
};

// What Transfer is asked to do.
enum class TVTransfer : std::uint8_t { vtDataSize, vtSetData, vtGetData };
using enum TVTransfer;

class TValidator : public TObject {
 public:
  TValidator() = default;
  // Stream form: the Options word.
  explicit TValidator(TStream& s);
  void Store(TStream& s) const;

  std::uint16_t Status = vsOk;
  std::uint16_t Options = 0;

  // Tells the user why a text was refused; the base says nothing.
  virtual void Error() {}
  // Whether the text typed so far may stand; may complete s when
  // suppressFill is false.
  virtual bool IsValidInput(std::string& s, bool suppressFill);
  // Whether the final text is acceptable.
  virtual bool IsValid(const std::string& s);
  // Converts between the text and the data record. Returns the number of
  // bytes the validator uses in the record; 0 means the input line keeps
  // its own text form. For vtDataSize buffer is nullptr.
  virtual std::uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag);

  // IsValid, with Error called on a refusal.
  bool Validate(const std::string& s);
  // What an input line asks when its dialog is confirmed.
  bool Valid(const std::string& s) { return Validate(s); }
};
using PValidator = TValidator*;

}  // namespace tv
