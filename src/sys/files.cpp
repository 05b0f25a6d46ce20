// Reading whole files with their kind and size checked first, and writing
// all of a buffer to a descriptor.
#include "sys/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace sys {
namespace {

TFileStamp StampOfStat(const struct stat& st) {
  TFileStamp s;
  s.Exists = true;
  s.Dev = static_cast<std::uint64_t>(st.st_dev);
  s.Ino = static_cast<std::uint64_t>(st.st_ino);
  s.MtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  s.MtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  s.Size = static_cast<std::uint64_t>(st.st_size);
  return s;
}

// What a file of this mode is, for a message that names the kind.
const char* KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

TReadResult Refused(TReadError error, std::string reason) {
  TReadResult r;
  r.Error = error;
  r.Reason = std::move(reason);
  return r;
}

TReadResult TooLarge(std::uint64_t size, std::uint64_t maxBytes) {
  TReadResult r = Refused(TReadError::TooLarge, "is " + std::to_string(size) + " bytes long, more than the " +
                                                    std::to_string(maxBytes) + " bytes it may have");
  r.Size = size;
  return r;
}

// Reads fd to its end; more than maxBytes is refused as soon as it arrives.
TReadResult ReadToEnd(int fd, std::uint64_t maxBytes, std::uint64_t expected) {
  std::string data;
  if (expected <= maxBytes) data.reserve(static_cast<std::size_t>(expected));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Refused(TReadError::Failed, std::strerror(errno));
    }
    if (n == 0) break;
    if (data.size() + static_cast<std::uint64_t>(n) > maxBytes)
      return TooLarge(data.size() + static_cast<std::uint64_t>(n), maxBytes);
    data.append(buf, static_cast<std::size_t>(n));
  }
  TReadResult r;
  r.Size = data.size();
  r.Data = std::move(data);
  return r;
}

// Pending signals of set on this thread or the process.
bool Pending(int sig) {
  sigset_t p;
  sigpending(&p);
  return sigismember(&p, sig) == 1;
}

}  // namespace

TFileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return StampOfStat(st);
}

TFileStamp StampOfFd(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return StampOfStat(st);
}

bool SameFile(const TFileStamp& a, const TFileStamp& b) {
  return a.Exists && b.Exists && a.Dev == b.Dev && a.Ino == b.Ino;
}

TReadResult ReadFile(const std::string& path, std::uint64_t maxBytes) {
  // O_NONBLOCK: opening a named pipe without a writer would wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    return Refused(e == ENOENT ? TReadError::Missing : TReadError::Failed, std::strerror(e));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return Refused(TReadError::Failed, std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Refused(TReadError::NotRegular, std::string("is ") + KindName(st.st_mode) + ", not a file");
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > maxBytes) {
    ::close(fd);
    return TooLarge(size, maxBytes);
  }
  // A regular file reads the same with or without the flag; clearing it
  // keeps a network file system from reporting EAGAIN.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  TReadResult r = ReadToEnd(fd, maxBytes, size);
  ::close(fd);
  if (r.Error == TReadError::None) r.Stamp = StampOfStat(st);
  return r;
}

TReadResult ReadFd(int fd, std::uint64_t maxBytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Refused(TReadError::Failed, std::strerror(errno));
  const bool ok =
      S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || (S_ISCHR(st.st_mode) && ::isatty(fd));
  // /dev/zero or /dev/urandom as input would never end.
  if (!ok) return Refused(TReadError::NotRegular, std::string("is ") + KindName(st.st_mode) + ", not a file or pipe");
  if (S_ISREG(st.st_mode)) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const std::uint64_t left = at >= 0 && at < st.st_size ? static_cast<std::uint64_t>(st.st_size - at) : 0;
    if (left > maxBytes) return TooLarge(left, maxBytes);
  }
  return ReadToEnd(fd, maxBytes, 0);
}

TReadResult ReadInput(const std::string& path, std::uint64_t maxBytes, TDash dash) {
  if (path == "-" && dash == TDash::StandardInput) return ReadFd(STDIN_FILENO, maxBytes);
  return ReadFile(path, maxBytes);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::uint64_t maxBytes) {
  return std::move(ReadFile(path, maxBytes).Data);
}

bool WriteAll(int fd, std::string_view data) {
  // A file-size limit or a reader that closed its end must show up as an
  // error, not end the program: both signals are held back on this thread
  // and one that our write raised is taken away again.
  sigset_t both, old;
  sigemptyset(&both);
  sigaddset(&both, SIGXFSZ);
  sigaddset(&both, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &both, &old);
  const bool hadXfsz = Pending(SIGXFSZ), hadPipe = Pending(SIGPIPE);
  bool ok = true;
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  const int saved = errno;
  sigset_t raised;
  sigemptyset(&raised);
  if (!hadXfsz && Pending(SIGXFSZ)) sigaddset(&raised, SIGXFSZ);
  if (!hadPipe && Pending(SIGPIPE)) sigaddset(&raised, SIGPIPE);
  const timespec none{0, 0};
  while (sigtimedwait(&raised, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return ok;
}

}  // namespace sys
