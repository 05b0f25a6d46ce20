// Paths: the program's own directory, full paths and their parts.
#pragma once

#include <string>
#include <string_view>

namespace sys {

// Directory of the running executable (from /proc/self/exe), ending in '/'.
// Falls back to "./" when it cannot be found.
std::string GetProgramDir();

// Full path of name relative to the current directory (no symlink resolving).
std::string FExpand(std::string_view name);

// Splits a path into directory (with trailing '/'), name and extension (with '.').
struct TPathParts {
  std::string Dir, Name, Ext;
};
TPathParts FSplit(std::string_view path);

bool FileExists(const std::string& path);

}  // namespace sys
