// The run-time error that stops the program when an internal precondition is
// violated, and the hook that gives the terminal back before it does.
#pragma once

#include <string>

namespace sys {

// Stops the program with a clear message on standard error and exit status
// code. Before the message is written, the fatal hook runs (the screen layer
// restores the terminal there). Never returns.
[[noreturn]] void RunError(int code, const std::string& what);

// Installs the function RunError calls before it writes its message;
// returns the previous one. nullptr removes it.
using TFatalHook = void (*)();
TFatalHook SetFatalHook(TFatalHook hook);

}  // namespace sys
