// The command line of kobalin: the program files to open in windows, the
// help (with where the resource file is looked for) and the version.
#pragma once

#include <string>
#include <vector>

#include "ui/app/res_location.h"

namespace ui {

enum class TStartAction { Run, ShowHelp, ShowVersion, UsageError };

struct TStartArgs {
  TStartAction Action = TStartAction::Run;
  std::vector<std::string> Files;  // in the order given
  std::string Error;               // what is wrong, for UsageError
};

// Reads the words after the program's name in order: -h/--help and
// -V/--version end the reading, "--" ends the options, every other word is
// a program file; an unknown option (and "-", since standard input is the
// terminal) is a usage error.
TStartArgs ParseStartArgs(const std::vector<std::string>& args);

// The text of kobalin --help: usage and options, then each place of the
// resource file with the one in use (or found unusable) marked.
std::string StartHelpText(const std::vector<std::string>& places, const TResFileSearch& search);

// The first lines of a usage error on standard error.
std::string StartUsageError(const std::string& error);

}  // namespace ui
