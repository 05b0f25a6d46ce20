// A file of named objects: each object is kept in its stream form under a
// key, with an index of the keys at the end of the file, so one object can
// be fetched without reading the others.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/objects/objects.h"
#include "tv/objects/streams.h"

namespace tv {

// Why a resource file cannot be used (TResourceFile::Error).
enum TResError : int {
  reOk = 0,
  reNoFile,        // the stream did not open
  reBadSignature,  // not a resource file of ours
  reBadVersion,    // written by a newer program
  reDamaged,       // cut short, or an index or object does not add up
  reWriteFailed,   // Put or Flush could not write
};

class TResourceFile : public TObject {
 public:
  // The first bytes of every resource file, and the format version.
  static constexpr std::string_view Signature{"KOBALRES", 8};
  static constexpr std::uint16_t Version = 1;

  // Takes the stream. An empty stream becomes a new, empty resource file
  // (written on Flush); anything else must be a sound resource file, or the
  // file is refused: it then holds no keys and Get always gives nullptr.
  explicit TResourceFile(std::unique_ptr<TStream> aStream);
  // Writes the index if objects were put.
  ~TResourceFile() override;
  TResourceFile(const TResourceFile&) = delete;
  TResourceFile& operator=(const TResourceFile&) = delete;

  // Opens the file for reading only; a missing file gives a refused,
  // empty resource file rather than nothing, so callers need no check.
  static std::unique_ptr<TResourceFile> OpenRead(const std::string& fileName);
  // Creates (truncates) the file for the resource builder.
  static std::unique_ptr<TResourceFile> Create(const std::string& fileName);

  bool Ok() const { return error_ == reOk; }
  TResError Error() const { return error_; }

  int Count() const { return static_cast<int>(index_.size()); }
  // Keys in ascending byte order; KeyAt of a bad index gives "".
  std::string KeyAt(int i) const;
  bool Contains(std::string_view key) const;

  // A new object read from the entry, or nullptr when the key is missing,
  // its type is not registered or its bytes are damaged. The caller owns it.
  TObject* Get(std::string_view key);
  template <class T>
  std::unique_ptr<T> GetAs(std::string_view key) {
    std::unique_ptr<TObject> o(Get(key));
    if (auto* t = dynamic_cast<T*>(o.get())) {
      o.release();
      return std::unique_ptr<T>(t);
    }
    return nullptr;
  }

  // Stores obj under key, replacing an entry of that key. False when the
  // object's type is not registered or the stream cannot be written.
  bool Put(const TObject* obj, std::string_view key);
  // Removes the key from the index (its bytes stay until the file is rebuilt).
  bool Delete(std::string_view key);
  // Writes the index and the header; true when everything reached the file.
  bool Flush();

 private:
  struct TEntry {
    std::string Key;
    std::uint32_t Offset = 0;
    std::uint32_t Size = 0;
    std::uint32_t Crc = 0;
  };
  static constexpr std::uint32_t HeaderSize = 22;

  void ReadIndex();
  int Find(std::string_view key) const;

  std::unique_ptr<TStream> stream_;
  std::vector<TEntry> index_;            // sorted by key
  std::uint32_t indexPos_ = HeaderSize;  // where the next object or the index goes
  TResError error_ = reOk;
  bool modified_ = false;
};
using PResourceFile = TResourceFile*;

// CRC-32 (the polynomial of zip and PNG) of a byte string.
std::uint32_t Crc32(std::string_view data);

}  // namespace tv
