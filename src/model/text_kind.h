// What each character of a line's text form is, so a view can colour it and
// a search can tell keywords from names and strings.
#pragma once

#include <cstdint>

namespace model {

enum class TTextKind : std::uint8_t {
  Plain,       // names, numbers, operators, blanks
  LineNumber,  // the number and its colon
  Keyword,
  String,  // a quoted text with its quotes
  Remark,  // what follows REM
  Label,   // the quoted label that opens a line, or one a jump names
};

}  // namespace model
