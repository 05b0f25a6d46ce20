// The reference check: every jump target (after GOTO, GOSUB, THEN, RESTORE
// and in ON ... GOTO/GOSUB lists) that names no line of its merge area.
#pragma once

#include <cstdint>
#include <vector>

#include "model/basic_program.h"

namespace model {

struct TMissingTarget {
  std::uint16_t Line = 0;  // the line that refers
  int Merge = 0;
  std::uint8_t Keyword = 0;  // the code the number follows (the jump of an ON list)
  std::uint16_t Target = 0;
  friend bool operator==(const TMissingTarget&, const TMissingTarget&) = default;
};

// In program order, each reference as often as it is written. Uses the scan
// that renumbering rewrites by, so the two agree on what a reference is.
std::vector<TMissingTarget> MissingTargets(const TBasicProgram& prg);

}  // namespace model
