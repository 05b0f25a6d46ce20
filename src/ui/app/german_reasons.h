// Reasons the lower layers word in English (for kobalin-conv), in German
// for the boxes of the interactive program: the phrases of the file, model
// and link layers through a table of their own, the system's error texts
// through the German errno table; what neither knows stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace ui {

std::string GermanReason(std::string_view english);

}  // namespace ui
