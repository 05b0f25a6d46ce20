// What a view read from a resource file must survive: being drawn, taking
// a data record, keys, clicks, the wheel and a terminal that shrinks and
// grows, all without a fault, whatever geometry it was stored with.
#pragma once

#include <memory>

#include "tv/objects/objects.h"

namespace fuzz {

// Does nothing for an object that is no view; takes it either way.
void ExerciseView(std::unique_ptr<tv::TObject> obj);

}  // namespace fuzz
