// Whole files: reading them and writing them so that a failure keeps the
// previous contents.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sys {

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes data to path through a temporary file in the same directory, flushed
// and renamed over the old file, so a failed write keeps the previous
// contents. Returns false (and an explanation in *error) on failure.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// Writes all of data to fd, retrying after signals. A file-size limit shows
// up as a failed write (errno EFBIG), not as the end of the program.
bool WriteAll(int fd, std::string_view data);

}  // namespace sys
