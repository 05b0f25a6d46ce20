// Resource file layout, all numbers low byte first:
//   header: signature (8 bytes), version (word), index offset, index size
//           and CRC-32 of the index (three 32-bit values);
//   the objects, each in its stream form (type word and stored form);
//   index: count (word), then per key: key string, offset, size, CRC-32.
// The index ends the file; any mismatch marks the file as damaged.
#include "tv/objects/resource_file.h"

#include <algorithm>
#include <array>

namespace tv {
namespace {

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

// count bytes from pos; the stream's status tells whether they were there.
std::string ReadBytes(TStream& s, std::uint32_t pos, std::uint32_t count) {
  std::string bytes(count, '\0');
  s.Seek(pos);
  if (count) s.Read(bytes.data(), count);
  return bytes;
}

}  // namespace

std::uint32_t Crc32(std::string_view data) {
  static const auto table = MakeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : data) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

TResourceFile::TResourceFile(std::unique_ptr<TStream> aStream) : stream_(std::move(aStream)) {
  if (!stream_ || !stream_->Ok()) {
    error_ = reNoFile;
    return;
  }
  if (stream_->GetSize() == 0) return;  // a new file
  ReadIndex();
  if (error_ != reOk) index_.clear();
}

TResourceFile::~TResourceFile() {
  if (modified_) Flush();
}

std::unique_ptr<TResourceFile> TResourceFile::OpenRead(const std::string& fileName) {
  auto s = std::make_unique<TDosStream>(fileName, stOpenRead);
  auto r = std::make_unique<TResourceFile>(std::move(s));
  // An empty file is a new file only for a writer; for a reader it is not
  // a resource file at all.
  if (r->Ok() && r->stream_->GetSize() == 0) r->error_ = reDamaged;
  return r;
}

std::unique_ptr<TResourceFile> TResourceFile::Create(const std::string& fileName) {
  auto r = std::make_unique<TResourceFile>(std::make_unique<TDosStream>(fileName, stCreate));
  if (r->Ok()) r->modified_ = true;  // even an empty one gets its header
  return r;
}

void TResourceFile::ReadIndex() {
  TStream& s = *stream_;
  const std::int64_t fileSize = s.GetSize();
  if (fileSize < static_cast<std::int64_t>(Signature.size())) {
    error_ = reBadSignature;
    return;
  }
  const std::string sig = ReadBytes(s, 0, static_cast<std::uint32_t>(Signature.size()));
  if (!s.Ok() || sig != Signature) {
    error_ = reBadSignature;
    return;
  }
  if (fileSize < HeaderSize) {
    error_ = reDamaged;
    return;
  }
  const std::uint16_t version = s.ReadWord();
  const std::uint32_t indexOffset = s.ReadLong();
  const std::uint32_t indexSize = s.ReadLong();
  const std::uint32_t indexCrc = s.ReadLong();
  if (!s.Ok()) {
    error_ = reDamaged;
    return;
  }
  if (version != Version) {
    error_ = version > Version ? reBadVersion : reDamaged;
    return;
  }
  if (indexOffset < HeaderSize || indexSize < 2 || static_cast<std::int64_t>(indexOffset) + indexSize != fileSize) {
    error_ = reDamaged;
    return;
  }
  const std::string raw = ReadBytes(s, indexOffset, indexSize);
  if (!s.Ok() || Crc32(raw) != indexCrc) {
    error_ = reDamaged;
    return;
  }
  TMemoryStream ix(raw);
  const int count = ix.ReadWord();
  for (int i = 0; i < count && ix.Ok(); ++i) {
    TEntry e;
    e.Key = ix.ReadStr();
    e.Offset = ix.ReadLong();
    e.Size = ix.ReadLong();
    e.Crc = ix.ReadLong();
    if (!ix.Ok()) break;
    if (e.Offset < HeaderSize || e.Size < 2 || static_cast<std::uint64_t>(e.Offset) + e.Size > indexOffset ||
        (!index_.empty() && index_.back().Key >= e.Key)) {
      error_ = reDamaged;
      return;
    }
    index_.push_back(std::move(e));
  }
  if (!ix.Ok() || ix.GetPos() != ix.GetSize()) {
    error_ = reDamaged;
    return;
  }
  indexPos_ = indexOffset;
}

int TResourceFile::Find(std::string_view key) const {
  auto it = std::lower_bound(index_.begin(), index_.end(), key,
                             [](const TEntry& e, std::string_view k) { return e.Key < k; });
  if (it == index_.end() || it->Key != key) return -1;
  return static_cast<int>(it - index_.begin());
}

std::string TResourceFile::KeyAt(int i) const {
  if (i < 0 || i >= Count()) return {};
  return index_[static_cast<std::size_t>(i)].Key;
}

bool TResourceFile::Contains(std::string_view key) const { return Find(key) >= 0; }

TObject* TResourceFile::Get(std::string_view key) {
  const int i = Find(key);
  if (i < 0 || !stream_) return nullptr;
  const TEntry& e = index_[static_cast<std::size_t>(i)];
  stream_->Reset();
  const std::string bytes = ReadBytes(*stream_, e.Offset, e.Size);
  if (!stream_->Ok() || Crc32(bytes) != e.Crc) {
    stream_->Reset();
    return nullptr;
  }
  // Reading from a copy keeps a malformed object from running past its
  // entry into the next one.
  TMemoryStream ms(bytes);
  TObject* obj = ms.Get();
  if (!ms.Ok() || ms.GetPos() != ms.GetSize()) {
    delete obj;
    return nullptr;
  }
  return obj;
}

bool TResourceFile::Put(const TObject* obj, std::string_view key) {
  if (!Ok() || !obj || key.size() > 255) return false;
  TMemoryStream ms;
  ms.Put(obj);
  if (!ms.Ok()) return false;
  const std::string& bytes = ms.Data();
  if (static_cast<std::uint64_t>(indexPos_) + bytes.size() > 0xFFFFFFF0u) return false;
  if (stream_->GetSize() < HeaderSize) {
    // A header without an index until Flush: a build cut short leaves a
    // file that is refused rather than one that looks empty.
    const std::string header(HeaderSize, '\0');
    stream_->Seek(0);
    stream_->Write(Signature.data(), Signature.size());
    stream_->Write(header.data(), HeaderSize - Signature.size());
  }
  stream_->Seek(indexPos_);
  stream_->Write(bytes.data(), bytes.size());
  if (!stream_->Ok()) {
    error_ = reWriteFailed;
    return false;
  }
  TEntry e{std::string(key), indexPos_, static_cast<std::uint32_t>(bytes.size()), Crc32(bytes)};
  indexPos_ += e.Size;
  const int i = Find(key);
  if (i >= 0) {
    index_[static_cast<std::size_t>(i)] = std::move(e);
  } else {
    if (index_.size() >= 0xFFFF) return false;
    auto at = std::lower_bound(index_.begin(), index_.end(), e.Key,
                               [](const TEntry& x, const std::string& k) { return x.Key < k; });
    index_.insert(at, std::move(e));
  }
  modified_ = true;
  return true;
}

bool TResourceFile::Delete(std::string_view key) {
  const int i = Find(key);
  if (i < 0) return false;
  index_.erase(index_.begin() + i);
  modified_ = true;
  return true;
}

bool TResourceFile::Flush() {
  if (!Ok()) return false;
  if (!modified_) return true;
  TMemoryStream ix;
  ix.WriteWord(static_cast<std::uint16_t>(index_.size()));
  for (const TEntry& e : index_) {
    ix.WriteStr(e.Key);
    ix.WriteLong(e.Offset);
    ix.WriteLong(e.Size);
    ix.WriteLong(e.Crc);
  }
  const std::string& raw = ix.Data();
  TStream& s = *stream_;
  s.Seek(indexPos_);
  s.Write(raw.data(), raw.size());
  s.Truncate();
  s.Seek(0);
  s.Write(Signature.data(), Signature.size());
  s.WriteWord(Version);
  s.WriteLong(indexPos_);
  s.WriteLong(static_cast<std::uint32_t>(raw.size()));
  s.WriteLong(Crc32(raw));
  s.Flush();
  if (!s.Ok()) {
    error_ = reWriteFailed;
    return false;
  }
  modified_ = false;
  return true;
}

}  // namespace tv
