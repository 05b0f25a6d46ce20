// Typing or editing one BASIC line in the "InputLine" dialog.
#pragma once

#include <string>

#include "model/basic_line.h"

namespace ui {

// The dialog's record: a length byte and up to 255 characters.
inline constexpr std::size_t InputLineRecSize = 256;

// Runs "InputLine" filled with s; on OK the text goes to the line's
// SetFullData. A text too long for a line is refused with a message and the
// dialog opens again with it, so nothing typed is lost. True when the line
// holds data afterwards.
bool InputLine(model::TBasicLine& line, const std::string& s);

}  // namespace ui
