// What the operating system gives the program: its own directory, the bell,
// paths, safe whole-file writes and the print command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// Directory of the running executable (from /proc/self/exe), ending in '/'.
// Falls back to "./" when it cannot be found.
std::string GetProgramDir();

// Sounds the terminal bell (BEL on standard output, or on the terminal).
void Bell();

// Full path of name relative to the current directory (no symlink resolving).
std::string FExpand(std::string_view name);

// Splits a path into directory (with trailing '/'), name and extension (with '.').
struct TPathParts {
  std::string Dir, Name, Ext;
};
TPathParts FSplit(std::string_view path);

bool FileExists(const std::string& path);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes data to path through a temporary file in the same directory, flushed
// and renamed over the old file, so a failed write keeps the previous
// contents. Returns false (and an explanation in *error) on failure.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// Runs a command without a shell, the text on its standard input. The command
// line is split at blanks into the program and its arguments. Returns an
// empty string on success, otherwise what went wrong.
std::string RunPrintCommand(const std::string& command, std::string_view text);

// Splits a command line at runs of blanks (no quoting, no shell expansion).
std::vector<std::string> SplitCommandLine(std::string_view command);

}  // namespace sys
