// TBasicLine: data, number, stream form.
#include "model/basic_line.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "model/constants.h"
#include "model/keywords.h"

namespace model {

std::string_view FullDataMessage(TFullDataResult r) {
  switch (r) {
    case fdOk:
      return "";
    case fdNoLineNumber:
      return "no valid line number (1 to 65279)";
    case fdTooLong:
      return "line too long (more than 255 bytes stored)";
    case fdEndMark:
      return "line holds a carriage return (byte $0D), which would end it early";
    case fdNoCode:
      return "line holds a character the pocket computer cannot store (a byte from $80 up that is no sign, "
             "$00 or $0A)";
  }
  return "";
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool PlainHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool PlainHeap = true;
#else
constexpr bool PlainHeap = false;
#endif
#else
constexpr bool PlainHeap = false;
#endif

// The line objects come from slots of one size in chunks that stay for the
// life of the process; a freed slot goes on the list of the thread that
// frees it, and any thread may take it again. Through the general heap,
// freeing a program of 16,000 lines cost more than reading it. A thread that
// ends hands its slots to the spare list, from which the next thread that
// runs short takes them. Under the address sanitizer every line is a heap
// block of its own again, so that a line used after it was deleted is
// caught.
constexpr std::size_t SlotSize = 64;
constexpr std::size_t ChunkBytes = SlotSize * 1024;

void*& NextOf(void* slot) { return *static_cast<void**>(slot); }

struct TSpareSlots {
  std::mutex lock;
  void* free = nullptr;
  std::vector<void*> chunks;  // every chunk, so that leak checkers see no loss
};
TSpareSlots& Spare() {
  static auto* spare = new TSpareSlots;
  return *spare;
}

struct TSlotList {
  void* free = nullptr;  // freed slots, each holding the next
  char* next = nullptr;  // the unused rest of this thread's current chunk
  char* end = nullptr;

  ~TSlotList() {
    for (; next != end; next += SlotSize) Push(next);
    next = end = nullptr;
    if (!free) return;
    void* last = free;
    while (NextOf(last)) last = NextOf(last);
    TSpareSlots& spare = Spare();
    const std::lock_guard<std::mutex> hold(spare.lock);
    NextOf(last) = spare.free;
    spare.free = free;
    free = nullptr;
  }
  void Push(void* slot) {
    NextOf(slot) = free;
    free = slot;
  }
  // Takes the spare slots, or else a new chunk.
  void Refill() {
    TSpareSlots& spare = Spare();
    const std::lock_guard<std::mutex> hold(spare.lock);
    if (spare.free) {
      free = spare.free;
      spare.free = nullptr;
      return;
    }
    next = static_cast<char*>(::operator new(ChunkBytes));
    end = next + ChunkBytes;
    spare.chunks.push_back(next);
  }
};
thread_local TSlotList slots;

}  // namespace

static_assert(sizeof(TBasicLine) == SlotSize, "a line fills one slot");

void* TBasicLine::operator new(std::size_t size) {
  if (PlainHeap || size != SlotSize) return ::operator new(size);
  TSlotList& list = slots;
  if (!list.free && list.next == list.end) list.Refill();
  if (void* p = list.free) {
    list.free = NextOf(p);
    return p;
  }
  void* p = list.next;
  list.next += SlotSize;
  return p;
}

void TBasicLine::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (PlainHeap || size != SlotSize) return ::operator delete(p);
  slots.Push(p);
}

TBasicLine::TBasicLine(tv::TStream& s) {
  // The stream form of ReadStr (a length byte, the bytes), read straight
  // into place instead of through a string of its own.
  const std::uint8_t n = s.ReadByte();
  if (!s.Ok() || n == 0) return;
  char bytes[MaxStoredLen];
  s.Read(bytes, n);
  if (!s.Ok()) return;
  Assign({bytes, n});
  hasData_ = true;
}

void TBasicLine::Store(tv::TStream& s) const { s.WriteStr(hasData_ ? Bytes() : std::string_view()); }

void TBasicLine::Assign(std::string_view s) {
  // s may lie in this line's own bytes: it is copied before they are freed.
  if (s.size() <= InPlace) {
    if (!s.empty()) std::memmove(near_, s.data(), s.size());
    far_.reset();
  } else if (far_ && size_ == s.size()) {
    std::memmove(far_.get(), s.data(), s.size());
  } else {
    std::unique_ptr<char[]> bytes(new char[s.size()]);
    std::memcpy(bytes.get(), s.data(), s.size());
    far_ = std::move(bytes);
  }
  size_ = static_cast<std::uint8_t>(s.size());
}

std::string_view TBasicLine::Data() const {
  if (!hasData_) tv::RunError(tv::reNoData, "BASIC line without data");
  return Bytes();
}

std::uint8_t TBasicLine::GetSize() const { return static_cast<std::uint8_t>(Data().size()); }

void TBasicLine::SetData(std::string_view s) {
  if (s.size() > MaxStoredLen) tv::RunError(tv::reNoData, "stored BASIC line longer than 255 bytes");
  Assign(s);
  hasData_ = true;
}

TFullDataResult TBasicLine::SetFullData(std::string_view s) {
  TStoredForm out;
  const TFullDataResult r = Tokenize(s, out);
  if (r == fdOk) {
    Assign(out.View());
    hasData_ = true;
  }
  return r;
}

std::uint16_t TBasicLine::GetNummer() const {
  const std::string_view d = Data();
  if (d.size() < 2) tv::RunError(tv::reNoData, "BASIC line without a number");
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(d[0]) << 8 | static_cast<std::uint8_t>(d[1]));
}

void TBasicLine::ChgNummer(std::uint16_t neu) {
  if (!hasData_ || size_ < 2) tv::RunError(tv::reNoData, "BASIC line without a number");
  MutableBytes()[0] = static_cast<char>(neu >> 8);
  MutableBytes()[1] = static_cast<char>(neu & 0xFF);
}

std::string TBasicLine::GetFullStr() const { return Detokenize(Data()); }

std::string TBasicLine::GetFullStr(std::vector<TTextKind>& kinds) const {
  kinds.clear();
  return Detokenize(Data(), &kinds);
}

std::size_t LabelEnd(std::string_view d) {
  // Body runs from index 3 up to the length byte's end; never past the string.
  const std::size_t bodyEnd =
      d.size() >= 3 ? std::min(d.size(), std::size_t{3} + static_cast<std::uint8_t>(d[2]) - 1) : 0;
  if (bodyEnd <= 3 || d[3] != '"') return 0;
  // The closing quote must stand at index 15 at the latest.
  for (std::size_t i = 4; i < bodyEnd && i <= 15; ++i)
    if (d[i] == '"') return i > 4 ? i : 0;  // "" names no label
  return 0;
}

std::string TBasicLine::GetLabel() const {
  const std::string_view d = Data();
  const std::size_t end = LabelEnd(d);
  if (end == 0) return {};
  // A sign code reads as the character the screen shows for it (one for
  // one, so the label keeps its length).
  std::string lab(d.substr(4, std::min<std::size_t>(end - 4, 10)));
  for (char& c : lab) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= FirstSignCode && b <= LastSignCode) c = Token(b)[0];
  }
  return lab;
}

}  // namespace model
