// How the program view shows a separator row: the separator text with the
// number of the merge area that follows it, so that the block dialogs'
// merge-area numbers can be read off the screen. Files and prints keep the
// separator text as it is.
#pragma once

#include <string>

namespace ui {

// The separator text before merge area `area`, as wide as the plain one.
std::string SeparatorRowText(int area);

}  // namespace ui
