// Checks every target makes on a program it was handed: the container's
// invariants hold and the program saves and reads back the same.
#pragma once

#include "model/basic_program.h"

namespace fuzz {

// Aborts when a merge area is out of order or holds a record a program file
// could not hold, when the row count disagrees with the areas, or when the
// program's file does not read back into the same file.
void CheckProgram(model::TBasicProgram& prg);

// True when both programs have the same areas, lines and base address.
bool SamePrograms(const model::TBasicProgram& a, const model::TBasicProgram& b);

}  // namespace fuzz
