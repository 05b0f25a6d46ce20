// Streams, type registration and the stream implementations.
#include "tv/objects/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace tv {
namespace {

// Moves numbers, strings and whole objects as bytes over a memory string or a file. RegisterType
// fills one process-wide table; Put looks a record up by the object's C++ type and writes its
// identifier before the stored form, and Get looks it up by that identifier and runs the loader,
// so registration comes before both. The first error stays in Status until Reset. The file stream
// has one buffer for both directions, so each switch first writes pending output or drops input
// read ahead.
std::vector<TStreamRec>& Registry() {
  static std::vector<TStreamRec> registry;
  return registry;
}

}  // namespace

void RegisterType(const TStreamRec& rec) {
  if (rec.ObjType == 0) RunError(reStreamRegistration, "stream registration with type identifier 0");
  if (FindStreamRec(rec.ObjType))
    RunError(reStreamRegistration, "stream type identifier " + std::to_string(rec.ObjType) + " is registered twice");
  // This may move the records in memory, so a pointer from FindStreamRec must not be kept across a
  // registration.
  Registry().push_back(rec);
}

const TStreamRec* FindStreamRec(std::uint16_t objType) {
  const auto& r = Registry();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (it->ObjType == objType) return &*it;
  return nullptr;
}

// Matches the exact type: an object of an unregistered derived class is not found through its
// registered base.
const TStreamRec* FindStreamRec(const std::type_info& type) {
  const auto& r = Registry();
  const std::type_index wanted(type);
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (it->VmtLink == wanted) return &*it;
  return nullptr;
}

// ---- TStream ---------------------------------------------------------------

void TStream::Error(int code, int info) {
  if (Status != stOk) return;
  Status = code;
  ErrorInfo = info;
}

std::uint8_t TStream::ReadByte() {
  std::uint8_t b = 0;
  Read(&b, 1);
  return b;
}

std::uint16_t TStream::ReadWord() {
  std::uint8_t b[2] = {0, 0};
  Read(b, 2);
  // Built by shifts, so the host's byte order does not matter: bytes 34 12 (hex) give 0x1234.
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t TStream::ReadLong() {
  std::uint8_t b[4] = {0, 0, 0, 0};
  Read(b, 4);
  // Widened before shifting, because a top byte of 0x80 or more would not fit a signed int after
  // << 24.
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void TStream::WriteByte(std::uint8_t b) { Write(&b, 1); }

void TStream::WriteWord(std::uint16_t w) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)};
  Write(b, 2);
}

void TStream::WriteLong(std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  Write(b, 4);
}

std::string TStream::ReadStr() {
  const std::uint8_t n = ReadByte();
  std::string s(n, '\0');
  if (n) Read(s.data(), n);
  if (Status != stOk) return {};
  return s;
}

void TStream::WriteStr(std::string_view s) {
  // A longer string is cut without an error, as its length must fit one byte: 300 characters are
  // stored as 255.
  if (s.size() > 255) s = s.substr(0, 255);
  WriteByte(static_cast<std::uint8_t>(s.size()));
  if (!s.empty()) Write(s.data(), s.size());
}

TObject* TStream::Get() {
  const std::uint16_t type = ReadWord();
  // A stored null leaves Status at stOk, which is how a caller tells it from a failed load.
  if (Status != stOk || type == 0) return nullptr;
  const TStreamRec* rec = FindStreamRec(type);
  if (!rec) {
    Error(stGetError, type);
    return nullptr;
  }
  // Objects hold objects (a program its merge areas, a dialog its
  // controls), so a crafted stream can nest them until the stack runs out;
  // no stored form of ours comes anywhere near this depth.
  constexpr int MaxNesting = 64;
  // Counts the Get calls in progress on this thread, since loaders come back here for the objects
  // they hold. Depth 64 is accepted; the 65th nested call sets stReadError.
  thread_local int nesting = 0;
  if (nesting >= MaxNesting) {
    Error(stReadError, type);
    return nullptr;
  }
  ++nesting;
  TObject* obj = rec->Load(*this);
  --nesting;
  // A loader is a constructor and always yields an object, so only Status shows that its data was
  // bad.
  if (Status != stOk) {
    delete obj;
    return nullptr;
  }
  return obj;
}

void TStream::Put(const TObject* obj) {
  if (!obj) {
    WriteWord(0);
    return;
  }
  const TStreamRec* rec = FindStreamRec(typeid(*obj));
  if (!rec) {
    Error(stPutError, 0);
    return;
  }
  // Written only after the lookup succeeded, so a refused object leaves no stray type word.
  WriteWord(rec->ObjType);
  rec->Store(*obj, *this);
}

void TStream::CopyFrom(TStream& s, std::int64_t count) {
  char buf[4096];
  // Either stream can end the loop and keeps its own error, so the caller has to check both.
  while (count > 0 && Status == stOk && s.Status == stOk) {
    const auto n = static_cast<std::size_t>(count < 4096 ? count : 4096);
    s.Read(buf, n);
    Write(buf, n);
    count -= static_cast<std::int64_t>(n);
  }
}

// ---- TMemoryStream ---------------------------------------------------------

void TMemoryStream::Read(void* buf, std::size_t count) {
  // A read that does not fit consumes nothing: asking for 4 bytes with 3 left gives four zeros and
  // leaves the position.
  if (Status != stOk || pos_ + count > data_.size()) {
    std::memset(buf, 0, count);
    Error(stReadError, 0);
    return;
  }
  std::memcpy(buf, data_.data() + pos_, count);
  pos_ += count;
}

void TMemoryStream::Write(const void* buf, std::size_t count) {
  if (Status != stOk) return;
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, buf, count);
  pos_ += count;
}

void TMemoryStream::Seek(std::int64_t pos) {
  if (Status != stOk) return;
  // The end itself is a valid position, for appending; anything beyond is refused.
  if (pos < 0 || pos > static_cast<std::int64_t>(data_.size())) {
    Error(stError, 0);
    return;
  }
  pos_ = static_cast<std::size_t>(pos);
}

// ---- TDosStream ------------------------------------------------------------

TDosStream::TDosStream(const std::string& fileName, std::uint16_t mode, std::size_t bufSize)
    : bufSize_(bufSize < 16 ? 16 : bufSize) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case stCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
    case stOpenRead:
      flags |= O_RDONLY;
      break;
    case stOpenWrite:
      flags |= O_WRONLY;
      break;
    case stOpen:
      flags |= O_RDWR;
      break;
    default:
      Error(stInitError, EINVAL);
      return;
  }
  // O_NONBLOCK: a named pipe of that name must not hang the program in
  // open(); a stream that seeks is a regular file or nothing.
  fd_ = ::open(fileName.c_str(), flags | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd_ < 0) {
    Error(stInitError, errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    // Marks the stream as closed, so the destructor does not close the same descriptor number
    // again.
    fd_ = -1;
    Error(stInitError, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

// An error raised here can no longer be read; a writer that needs to know calls Flush or Close
// first and checks Status.
TDosStream::~TDosStream() { Close(); }

void TDosStream::Close() {
  if (fd_ < 0) return;
  FlushWrite();
  if (::close(fd_) != 0) Error(stWriteError, errno);
  fd_ = -1;
}

void TDosStream::DropRead() {
  if (!writing_) {
    // Only the bytes handed out count: with 1024 read ahead and 10 consumed, the position advances
    // by 10.
    filePos_ += static_cast<std::int64_t>(bufPos_);
    buf_.clear();
    bufPos_ = 0;
  }
}

void TDosStream::FlushWrite() {
  if (!writing_ || fd_ < 0) return;
  // A size limit must be reported as a write error, not end the process.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &old);
  std::size_t done = 0;
  // The descriptor's own offset is not kept in step, because Seek changes only filePos_ and Read
  // uses pread.
  if (::lseek(fd_, filePos_, SEEK_SET) < 0 && Status == stOk) Error(stWriteError, errno);
  while (Status == stOk && done < buf_.size()) {
    ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Error(stWriteError, errno);
      break;
    }
    // The system may accept only part of the buffer; the loop then sends the rest.
    done += static_cast<std::size_t>(n);
  }
  ::sigaction(SIGXFSZ, &old, nullptr);
  filePos_ += static_cast<std::int64_t>(buf_.size());
  buf_.clear();
  bufPos_ = 0;
  writing_ = false;
}

void TDosStream::Read(void* buf, std::size_t count) {
  auto* out = static_cast<char*>(buf);
  if (Status != stOk || fd_ < 0) {
    std::memset(buf, 0, count);
    if (Status == stOk) Error(stReadError, 0);
    return;
  }
  // Frees the shared buffer and lets the read see what was just written.
  FlushWrite();
  while (count > 0) {
    if (bufPos_ >= buf_.size()) {
      filePos_ += static_cast<std::int64_t>(buf_.size());
      buf_.assign(bufSize_, '\0');
      bufPos_ = 0;
      ssize_t n;
      do {
        n = ::pread(fd_, buf_.data(), bufSize_, filePos_);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) {
        buf_.clear();
        // Bytes already copied stay and only the rest is zeroed, unlike in the memory stream.
        // ErrorInfo 0 means the end of the file, otherwise it is errno.
        std::memset(out, 0, count);
        Error(stReadError, n < 0 ? errno : 0);
        return;
      }
      buf_.resize(static_cast<std::size_t>(n));
    }
    const std::size_t take = std::min(count, buf_.size() - bufPos_);
    std::memcpy(out, buf_.data() + bufPos_, take);
    bufPos_ += take;
    out += take;
    count -= take;
  }
}

void TDosStream::Write(const void* buf, std::size_t count) {
  if (Status != stOk) return;
  if (fd_ < 0) {
    Error(stWriteError, EBADF);
    return;
  }
  if (!writing_) {
    // Must run before writing_ is set, since it does nothing in write mode; output then starts at
    // the logical read position.
    DropRead();
    writing_ = true;
  }
  buf_.append(static_cast<const char*>(buf), count);
  // Output waits here until the buffer fills, so a disk error may surface only in a later call.
  if (buf_.size() >= bufSize_) FlushWrite();
}

std::int64_t TDosStream::GetPos() { return filePos_ + static_cast<std::int64_t>(writing_ ? buf_.size() : bufPos_); }

std::int64_t TDosStream::GetSize() {
  if (fd_ < 0) return 0;
  // Pending output must reach the file first, or fstat would report too small a size.
  FlushWrite();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    Error(stError, errno);
    return 0;
  }
  return st.st_size;
}

void TDosStream::Seek(std::int64_t pos) {
  if (Status != stOk) return;
  FlushWrite();
  if (pos < 0) {
    Error(stError, EINVAL);
    return;
  }
  buf_.clear();
  bufPos_ = 0;
  // Unlike the memory stream, a position past the end is accepted.
  filePos_ = pos;
}

void TDosStream::Truncate() {
  if (Status != stOk || fd_ < 0) return;
  FlushWrite();
  const std::int64_t pos = GetPos();
  // The buffer may hold bytes that the cut removes, so it is dropped; pos already has the logical
  // position.
  DropRead();
  if (::ftruncate(fd_, pos) != 0) Error(stError, errno);
}

void TDosStream::Flush() {
  FlushWrite();
  // EINVAL means the file does not support syncing, which is not counted as a failed write.
  if (fd_ >= 0 && Status == stOk && ::fsync(fd_) != 0 && errno != EINVAL) Error(stWriteError, errno);
}

}  // namespace tv
