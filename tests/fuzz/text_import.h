// Text into a program the way kobalin-conv's import does it, with the model
// alone: one typed line per text line, a separator row opens a merge area.
#pragma once

#include <string_view>

#include "model/program.h"

namespace fuzz {

// Adds the lines of text (LF or CR LF ended) to prg: a line equal to the
// separator row opens a new merge area, a blank line is skipped, any other
// line is tokenized into the current merge area, replacing a line of the
// same number. Returns how many lines were refused.
int ImportText(model::TBasicProgram& prg, std::string_view text);

}  // namespace fuzz
