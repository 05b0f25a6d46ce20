// Teaches the input decoder the key sequences the current terminal's
// description names, for terminals whose keys differ from xterm's.
#pragma once

#include "tv/backend/input_decoder.h"

namespace tv {

// Needs the terminal description loaded (curses started).
void LearnTerminalKeys(TInputDecoder& decoder);

}  // namespace tv
