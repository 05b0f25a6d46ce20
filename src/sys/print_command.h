// The print command: a program run without a shell, the text on its
// standard input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sys {

// Runs a command without a shell, the text on its standard input, and waits
// for it (TPrintJob runs one in the background). The command line is split
// at blanks into the program and its arguments. Returns an empty string on
// success, otherwise what went wrong, in English.
std::string RunPrintCommand(const std::string& command, std::string_view text);

// Splits a command line at runs of blanks (no quoting, no shell expansion).
std::vector<std::string> SplitCommandLine(std::string_view command);

}  // namespace sys
