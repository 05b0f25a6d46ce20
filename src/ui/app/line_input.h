// Typing or editing one BASIC line in the "InputLine" dialog.
#pragma once

#include <string>

#include "model/basic_line.h"

namespace ui {

// The dialog's record: a length byte and up to 255 characters.
inline constexpr std::size_t InputLineRecSize = 256;

// Runs "InputLine" filled with s; on OK the text goes to the line's
// SetFullData. A refused text (too long, no valid line number, a byte the
// pocket computer cannot store) is told in a message and the dialog opens
// again with it, so nothing typed is lost; an empty field is a cancel. A line
// past the pocket computer's edit limit is stored and told once. True when
// the line holds data afterwards.
bool InputLine(model::TBasicLine& line, const std::string& s);

}  // namespace ui
