// The terminal's bell.
#pragma once

namespace sys {

// Sounds the terminal bell (BEL on the controlling terminal, else on
// standard output).
void Bell();

}  // namespace sys
