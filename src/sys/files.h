// Whole files: reading them without ever blocking on a pipe or a device or
// taking in more than the caller can hold, and writing them so that nothing
// the user has is lost or damaged (safe_write.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// Who a file is and when it last changed, to notice that somebody else
// wrote it since we read it.
struct TFileStamp {
  bool Exists = false;
  std::uint64_t Dev = 0;
  std::uint64_t Ino = 0;
  std::int64_t MtimeSec = 0;
  std::int64_t MtimeNsec = 0;
  std::uint64_t Size = 0;
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};
// The stamp of the file path names, links followed; Exists false when there
// is none.
TFileStamp StampOf(const std::string& path);
// The stamp of an open file.
TFileStamp StampOfFd(int fd);
// Both exist and are one file (the same device and inode).
bool SameFile(const TFileStamp& a, const TFileStamp& b);

// ---- reading ---------------------------------------------------------------

enum class TReadError : std::uint8_t { None, Missing, NotRegular, TooLarge, Failed };

struct TReadResult {
  std::optional<std::string> Data;
  TReadError Error = TReadError::None;
  // The size fstat gave (also for a file refused as too large).
  std::uint64_t Size = 0;
  // Why it was refused, in English, without the path.
  std::string Reason;
  // The file that was read (regular files only).
  TFileStamp Stamp;
  explicit operator bool() const { return Data.has_value(); }
};

// Opens path without blocking, so a named pipe or a device never hangs the
// program; insists on a regular file, and refuses one of more than maxBytes
// before reading a byte (a file that grows while it is read is refused
// too).
TReadResult ReadFile(const std::string& path, std::uint64_t maxBytes);
// Reads an open descriptor to its end (standard input: a pipe, a file or a
// terminal; any other device is refused), at most maxBytes.
TReadResult ReadFd(int fd, std::uint64_t maxBytes);

// What a file name "-" means to a reader.
enum class TDash : std::uint8_t { FileName, StandardInput };
// ReadFile, or ReadFd of standard input for "-" when dash says so.
TReadResult ReadInput(const std::string& path, std::uint64_t maxBytes, TDash dash);

// The limit of readers that name none (tools and tests): 2 GiB.
inline constexpr std::uint64_t DefaultReadLimit = std::uint64_t{1} << 31;
// ReadFile's data; nullopt when it is missing, not a regular file, too
// large or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::uint64_t maxBytes = DefaultReadLimit);

// ---- writing ---------------------------------------------------------------

// What to do with a file whose permissions say it must not be written.
enum class TReadOnly : std::uint8_t {
  Refuse,     // report TWriteStatus::ReadOnly and change nothing
  Overwrite,  // the user confirmed: write it all the same, keeping its mode
};
// What to do when the target already exists.
enum class TExisting : std::uint8_t {
  Replace,  // the usual save
  Keep,     // never touch an existing file: report TWriteStatus::Exists
};

struct TWriteOptions {
  TReadOnly ReadOnly = TReadOnly::Refuse;
  TExisting Existing = TExisting::Replace;
};

enum class TWriteStatus : std::uint8_t {
  Written,
  ReadOnly,  // refused: the file is read-only (TReadOnly::Refuse)
  Exists,    // refused: the file exists (TExisting::Keep)
  Failed,    // nothing or the old contents are in place; Reason says why
};

struct TWriteResult {
  TWriteStatus Status = TWriteStatus::Failed;
  // In English, without the path.
  std::string Reason;
  // The file written, when it is a regular file.
  TFileStamp Stamp;
  bool Ok() const { return Status == TWriteStatus::Written; }
};

// Writes data to path so that a failure at any step keeps what was there:
// - a new file or a regular file is written to a temporary file of a short
//   fixed-length name in the same directory, flushed and renamed over the
//   old one, which keeps its mode, owner, group and extended attributes;
//   where those cannot be kept, where the file has more than one hard link,
//   or where the directory is not writable, the file is written in place
//   after a flushed copy of its old contents, which restores it on failure;
// - a symbolic link is followed and the file it names is written, so the
//   link stays a link;
// - a terminal, a pipe, /dev/null, /dev/zero, /dev/full and the names of
//   open descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N) are written
//   directly; any other kind of file is refused, never replaced;
// - a termination signal during the write removes the temporary file.
TWriteResult WriteFileSafely(const std::string& path, std::string_view data, const TWriteOptions& options = {});

// Data made piece by piece, so that a large file need not be built whole in
// memory first: calls put with each piece in order and returns false as
// soon as put does. It may be called more than once and must give the same
// bytes each time.
using TPut = std::function<bool(std::string_view piece)>;
using TWritePieces = std::function<bool(const TPut& put)>;
// The same for data given in pieces.
TWriteResult WriteFileSafely(const std::string& path, const TWritePieces& pieces, const TWriteOptions& options = {});

// Writes all of data to fd, retrying after signals. A file-size limit shows
// up as a failed write (errno EFBIG), a reader that went away as EPIPE; the
// program ends from neither.
bool WriteAll(int fd, std::string_view data);

}  // namespace sys
