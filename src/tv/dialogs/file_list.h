// What the file dialog lists and returns, without a screen: DOS-style
// wildcard matching, the sorted listing of a directory, and completing a
// typed name into a full path. Names are code page 437 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/cp437_case.h"

namespace tv {

// The longest path the file dialog hands back (a DOS path string).
inline constexpr std::size_t MaxFilePath = 79;

// One entry of a directory listing.
struct TSearchRec {
  std::string Name;    // code page 437 bytes as shown
  std::string OsName;  // the bytes on disk
  bool Directory = false;
  bool Choosable = true;  // false when OsName has no code page 437 form
  std::int64_t Size = 0;
  std::int64_t Time = 0;  // modification time, seconds since 1970
};

// DOS-style match, ignoring case: '*' any run, '?' one character; a
// pattern ending in ".*" also matches names without an extension.
bool WildcardMatch(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view s);

// Lists dir (a code page 437 path ending in '/'): the files matching
// wildcard in name order, then the subdirectories in name order, then ".."
// unless dir is the root. Hidden entries (leading '.') are left out.
// nullopt when the directory cannot be read; *error then says why.
std::optional<std::vector<TSearchRec>> ReadDirectory(const std::string& dir, std::string_view wildcard,
                                                     std::string* error = nullptr);

// Converts a code page 437 path to the bytes the system uses (UTF-8) and
// back. A name that has no code page 437 form maps to nullopt.
std::string OsPathFromCp437(std::string_view path);
std::optional<std::string> Cp437FromOsPath(std::string_view path);

// Cleans a path: "a//b", "./" and "x/../" collapse; the result is absolute
// when dir is. A directory result keeps its trailing '/'.
std::string NormalizePath(std::string_view path);

// The full path for what the user typed in directory dir: relative names
// are taken in dir, "~" is not expanded, and the wildcard's extension is
// added when the name has none and the wildcard's extension is a plain one.
// nullopt when the result would exceed MaxFilePath characters.
std::optional<std::string> CompleteFileName(std::string_view dir, std::string_view typed, std::string_view wildcard);

// The extension of a path's last name, with its dot ("" when none).
std::string_view ExtensionOf(std::string_view path);

}  // namespace tv
