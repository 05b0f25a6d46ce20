// The safe writer: every file the program writes goes through here.
//
// The usual way is a temporary file beside the target, renamed over it once
// it is complete and flushed. Where that would change what the file is (its
// owner, its links, a device) or cannot be done (a directory we may not
// write), the file is written in place after a flushed copy of its old
// contents, which puts them back if anything fails.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "sys/files.h"
#include "sys/temp_cleanup.h"
#include "sys/write_faults.h"

namespace sys {
namespace {

constexpr int kMaxLinkHops = 40;
// Fixed length, so a name that is legal stays legal beside it.
constexpr char kTempName[] = ".kobXXXXXX";
constexpr std::size_t kCopyChunk = 1 << 16;

// The steps that fail next, one bit each, and how.
std::uint32_t g_faultSteps = 0;
int g_faultErrno = 0;

std::uint32_t StepBit(TWriteStep step) { return std::uint32_t{1} << static_cast<unsigned>(step); }

TWriteResult Fail(std::string reason) {
  TWriteResult r;
  r.Status = TWriteStatus::Failed;
  r.Reason = std::move(reason);
  return r;
}

TWriteResult FailErrno(const std::string& what, int e) { return Fail(what + ": " + std::strerror(e)); }

std::string DirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// Names that stand for a descriptor this program already has open: writing
// there means writing to that descriptor, as the shell set it up.
std::optional<int> DescriptorAlias(const std::string& p) {
  if (p == "/dev/stdout") return STDOUT_FILENO;
  if (p == "/dev/stderr") return STDERR_FILENO;
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::string_view s(p);
    if (s.substr(0, prefix.size()) == prefix && AllDigits(s.substr(prefix.size())) && s.size() - prefix.size() < 8)
      return std::atoi(p.c_str() + prefix.size());
  }
  return std::nullopt;
}

// The file a path names once symbolic links are followed.
struct TTarget {
  std::string Path;
  bool Exists = false;
  struct stat St {};
  std::optional<int> Alias;
};

bool ReadLink(const std::string& p, std::string& target) {
  target.assign(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      return true;
    }
    target.resize(target.size() * 2);
  }
}

bool Resolve(const std::string& path, TTarget& t, std::string& reason) {
  std::string p = path;
  for (int hop = 0;; ++hop) {
    t.Path = p;
    if ((t.Alias = DescriptorAlias(p))) return true;
    if (::lstat(p.c_str(), &t.St) != 0) {
      if (errno != ENOENT) {
        reason = std::strerror(errno);
        return false;
      }
      t.Exists = false;  // a new file, or the missing file a link names
      return true;
    }
    if (!S_ISLNK(t.St.st_mode)) {
      t.Exists = true;
      return true;
    }
    std::string target;
    if (hop == kMaxLinkHops || !ReadLink(p, target)) {
      reason = std::strerror(hop == kMaxLinkHops ? ELOOP : errno);
      return false;
    }
    p = !target.empty() && target[0] == '/' ? target : DirOf(p) + "/" + target;
  }
}

bool MayWriteDir(const std::string& dir) { return ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0; }

// As editors do: a file without any write permission bit is read-only even
// for root, who could write it.
std::optional<std::string> ReadOnlyReason(const TTarget& t) {
  if ((t.St.st_mode & 0222) == 0) return std::string("the file is read-only");
  if (::faccessat(AT_FDCWD, t.Path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
    return std::string("you have no permission to write it");
  return std::nullopt;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A temporary file in dir (mode 0600), named where a signal handler finds it.
int CreateTemp(const std::string& dir, std::string& name) {
  name = (dir == "/" ? std::string() : dir) + "/" + kTempName;
  if (InjectedFault(TWriteStep::CreateTemp)) return -1;
  TTerminationBlock block;
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) SetRemovableTemp(name.c_str());
  return fd;
}

void DropTemp(int fd, const std::string& name) {
  const int saved = errno;
  if (fd >= 0) ::close(fd);
  TTerminationBlock block;
  ::unlink(name.c_str());
  SetRemovableTemp(nullptr);
  errno = saved;
}

void FlushDir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot; the rename happened all the same
  ::close(fd);
}

// Keeps extended attributes (ACLs among them). False when one cannot be
// set on the new file: it is then written in place instead.
bool CopyXattrs(const std::string& from, int to) {
  ssize_t n = ::listxattr(from.c_str(), nullptr, 0);
  if (n < 0) return errno == ENOTSUP || errno == ENOSYS;
  std::string names(static_cast<std::size_t>(n), '\0');
  n = ::listxattr(from.c_str(), names.data(), names.size());
  if (n < 0) return false;
  names.resize(static_cast<std::size_t>(n));
  for (std::size_t at = 0; at < names.size();) {
    std::size_t end = names.find('\0', at);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(at, end - at);
    at = end + 1;
    const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t v = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
    if (v < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(v), 0) != 0) return false;
  }
  return true;
}

int RenameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link never replaces either.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

// Writes a new file through a temporary one. With old, it replaces that
// file keeping its owner, group, attributes and mode; nullopt means they
// cannot be kept and the file must be written in place.
std::optional<TWriteResult> WriteByRename(const TTarget& t, const TWritePieces& data, const struct stat* old,
                                          TExisting existing) {
  const std::string dir = DirOf(t.Path);
  std::string temp;
  const int fd = CreateTemp(dir, temp);
  if (fd < 0) return FailErrno("cannot create a file in " + dir, errno);
  if (!data([fd](std::string_view piece) { return WriteAll(fd, piece); }) || InjectedFault(TWriteStep::WriteTemp)) {
    DropTemp(fd, temp);
    return FailErrno("cannot write", errno);
  }
  mode_t mode = NewFileMode();
  if (old) {
    struct stat mine {};
    ::fstat(fd, &mine);
    const bool owned = mine.st_uid == old->st_uid && mine.st_gid == old->st_gid;
    if ((!owned && (InjectedFault(TWriteStep::KeepOwner) || ::fchown(fd, old->st_uid, old->st_gid) != 0)) ||
        !CopyXattrs(t.Path, fd)) {
      DropTemp(fd, temp);
      return std::nullopt;
    }
    mode = old->st_mode & 07777;
  }
  if (InjectedFault(TWriteStep::KeepMode) || ::fchmod(fd, mode) != 0) {
    DropTemp(fd, temp);
    return FailErrno("cannot set the file's permissions", errno);
  }
  if (InjectedFault(TWriteStep::FlushTemp) || ::fsync(fd) != 0) {
    DropTemp(fd, temp);
    return FailErrno("cannot write", errno);
  }
  TWriteResult r;
  r.Stamp = StampOfFd(fd);
  if (::close(fd) != 0) {
    DropTemp(-1, temp);
    return FailErrno("cannot write", errno);
  }
  {
    TTerminationBlock block;
    const int rc = InjectedFault(TWriteStep::Rename) ? -1
                   : existing == TExisting::Keep     ? RenameNoReplace(temp.c_str(), t.Path.c_str())
                                                     : ::rename(temp.c_str(), t.Path.c_str());
    if (rc != 0) {
      const int e = errno;
      DropTemp(-1, temp);
      if (e == EEXIST && existing == TExisting::Keep) {
        r.Status = TWriteStatus::Exists;
        r.Reason = "the file exists";
        return r;
      }
      return FailErrno("cannot put the new file in place", e);
    }
    SetRemovableTemp(nullptr);
  }
  FlushDir(dir);
  r.Status = TWriteStatus::Written;
  return r;
}

bool PWriteAll(int fd, const char* p, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t w = ::pwrite(fd, p, n, at);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
    at += w;
  }
  return true;
}

// Copies the first size bytes of from to the start of to.
bool CopyContents(int from, int to, off_t size) {
  std::string buf(kCopyChunk, '\0');
  for (off_t at = 0; at < size;) {
    const ssize_t n = ::pread(from, buf.data(), buf.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the file got shorter under us
      return false;
    }
    if (!PWriteAll(to, buf.data(), static_cast<std::size_t>(n), at)) return false;
    at += n;
  }
  return true;
}

std::string TempDirectory() {
  const char* t = std::getenv("TMPDIR");
  return t && *t == '/' ? std::string(t) : std::string("/tmp");
}

// Opens the target for reading and writing; a read-only file of our own
// that the user chose to overwrite is made writable for the time being.
int OpenInPlace(const TTarget& t, const TWriteOptions& o, bool& madeWritable) {
  const int flags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(t.Path.c_str(), flags);
  if (fd < 0 && errno == EACCES && o.ReadOnly == TReadOnly::Overwrite && t.St.st_uid == ::geteuid() &&
      !(t.St.st_mode & S_IWUSR) && ::chmod(t.Path.c_str(), (t.St.st_mode & 07777) | S_IWUSR) == 0) {
    madeWritable = true;
    fd = ::open(t.Path.c_str(), flags);
    if (fd < 0) {
      const int e = errno;
      ::chmod(t.Path.c_str(), t.St.st_mode & 07777);
      madeWritable = false;
      errno = e;
    }
  }
  return fd;
}

// Writes over the old contents and cuts the file to the new length; on
// failure the copy goes back. Termination signals wait until it is done
// either way, so the file is never left half new.
bool OverwriteOrRestore(int fd, int copy, const TWritePieces& data, off_t oldSize, bool& restored, int& error) {
  TTerminationBlock block;
  off_t size = 0;
  auto putAt = [fd, &size](std::string_view piece) {
    if (!PWriteAll(fd, piece.data(), piece.size(), size)) return false;
    size += static_cast<off_t>(piece.size());
    return true;
  };
  const bool ok = data(putAt) && !InjectedFault(TWriteStep::WriteInPlace) && ::ftruncate(fd, size) == 0 &&
                  !InjectedFault(TWriteStep::FlushInPlace) && ::fsync(fd) == 0;
  if (ok) return true;
  error = errno;
  restored = !InjectedFault(TWriteStep::Restore) && CopyContents(copy, fd, oldSize) && ::ftruncate(fd, oldSize) == 0 &&
             ::fsync(fd) == 0;
  // A copy that still holds the only old contents must survive a signal.
  if (!restored) SetRemovableTemp(nullptr);
  return false;
}

TWriteResult WriteInPlace(const TTarget& t, const TWritePieces& data, const TWriteOptions& o) {
  bool madeWritable = false;
  const int fd = OpenInPlace(t, o, madeWritable);
  if (fd < 0) return FailErrno("cannot open it for writing", errno);
  struct stat now {};
  if (::fstat(fd, &now) != 0 || now.st_dev != t.St.st_dev || now.st_ino != t.St.st_ino) {
    ::close(fd);
    return Fail("it was replaced while it was being saved");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const std::string dir = DirOf(t.Path);
  std::string copyName;
  const int copy = CreateTemp(MayWriteDir(dir) ? dir : TempDirectory(), copyName);
  TWriteResult r;
  if (copy < 0) {
    r = FailErrno("cannot keep a copy of the old contents", errno);
  } else if (!CopyContents(fd, copy, now.st_size) || InjectedFault(TWriteStep::CopyOld) ||
             InjectedFault(TWriteStep::FlushCopy) || ::fsync(copy) != 0) {
    r = FailErrno("cannot keep a copy of the old contents", errno);
    DropTemp(copy, copyName);
  } else {
    bool restored = false;
    int error = 0;
    if (OverwriteOrRestore(fd, copy, data, now.st_size, restored, error)) {
      r.Status = TWriteStatus::Written;
      DropTemp(copy, copyName);
    } else if (restored) {
      r = FailErrno("cannot write", error);
      DropTemp(copy, copyName);
    } else {
      r = Fail(std::string("cannot write: ") + std::strerror(error) + "; the old contents are kept in " + copyName);
      ::close(copy);
    }
  }
  if (madeWritable) ::fchmod(fd, t.St.st_mode & 07777);
  if (r.Ok()) r.Stamp = StampOfFd(fd);
  ::close(fd);
  return r;
}

// The memory devices that take any amount of writing as a pipe would.
bool HarmlessDevice(const struct stat& st) {
  return S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 &&
         (minor(st.st_rdev) == 3 || minor(st.st_rdev) == 5 || minor(st.st_rdev) == 7);
}

// A terminal, a pipe, a harmless device or an open descriptor: written as
// it is, nothing renamed over it.
TWriteResult WriteDirect(const TTarget& t, const TWritePieces& data) {
  int fd;
  if (t.Alias) {
    fd = ::fcntl(*t.Alias, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return Fail("descriptor " + std::to_string(*t.Alias) + " is not open");
  } else {
    const mode_t m = t.St.st_mode;
    if (!S_ISFIFO(m) && !S_ISCHR(m))
      return Fail(std::string(S_ISDIR(m)   ? "is a directory"
                              : S_ISBLK(m) ? "is a block device"
                                           : "is a socket") +
                  "; only files, terminals and pipes are written");
    // Without O_NONBLOCK, a pipe nobody reads would wait for ever.
    fd = ::open(t.Path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO ? Fail("no program reads from the pipe") : FailErrno("cannot open it", errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (S_ISCHR(st.st_mode) && !::isatty(fd) && !HarmlessDevice(st))) {
      ::close(fd);
      return Fail("is a device; only files, terminals, pipes and /dev/null, /dev/zero or /dev/full are written");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  const bool ok = data([fd](std::string_view piece) { return WriteAll(fd, piece); });
  const int e = errno;
  ::close(fd);
  if (!ok) return FailErrno("cannot write", e);
  TWriteResult r;
  r.Status = TWriteStatus::Written;
  return r;
}

}  // namespace

void FailWriteStepOnce(TWriteStep step, int errnum) {
  if (errnum == 0) {
    g_faultSteps = 0;
    return;
  }
  g_faultSteps |= StepBit(step);
  g_faultErrno = errnum;
}

bool InjectedFault(TWriteStep step) {
  if (!(g_faultSteps & StepBit(step))) return false;
  g_faultSteps &= ~StepBit(step);
  errno = g_faultErrno;
  return true;
}

TWriteResult WriteFileSafely(const std::string& path, std::string_view data, const TWriteOptions& options) {
  return WriteFileSafely(path, TWritePieces([data](const TPut& put) { return put(data); }), options);
}

TWriteResult WriteFileSafely(const std::string& path, const TWritePieces& data, const TWriteOptions& options) {
  if (path.empty()) return Fail("no file name");
  TTarget t;
  std::string reason;
  if (!Resolve(path, t, reason)) return Fail(reason);
  const bool exists = t.Exists || t.Alias;
  if (exists && options.Existing == TExisting::Keep) {
    TWriteResult r;
    r.Status = TWriteStatus::Exists;
    r.Reason = "the file exists";
    return r;
  }
  if (!exists) return *WriteByRename(t, data, nullptr, options.Existing);
  if (t.Alias || !S_ISREG(t.St.st_mode)) return WriteDirect(t, data);
  if (::faccessat(AT_FDCWD, t.Path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EROFS)
    return Fail("the file system is read-only");
  if (const auto why = ReadOnlyReason(t); why && options.ReadOnly == TReadOnly::Refuse) {
    TWriteResult r;
    r.Status = TWriteStatus::ReadOnly;
    r.Reason = *why;
    return r;
  }
  // More than one name for the file: only writing it in place keeps them
  // one file.
  if (t.St.st_nlink <= 1 && MayWriteDir(DirOf(t.Path))) {
    if (auto r = WriteByRename(t, data, &t.St, TExisting::Replace)) return *r;
  }
  return WriteInPlace(t, data, options);
}

}  // namespace sys
