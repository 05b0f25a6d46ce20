// Object streams: a byte stream with a sticky error status, 16-bit values
// low byte first, length-prefixed strings, and objects written as a
// registered type word followed by their stored form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "tv/objects/objects.h"

namespace tv {

// Stream status codes.
enum : int {
  stOk = 0,
  stError = -1,       // access error
  stInitError = -2,   // cannot open the file
  stReadError = -3,   // read beyond the end, or a malformed stored form
  stWriteError = -4,  // cannot write
  stGetError = -5,    // Get of an unregistered type
  stPutError = -6,    // Put of an unregistered type
};

// File modes of TDosStream.
enum TStreamMode : std::uint16_t {
  stCreate = 0x3C00,
  stOpenRead = 0x3D00,
  stOpenWrite = 0x3D01,
  stOpen = 0x3D02,
};

class TStream;

// Registration of a streamable type: its identifier in streams, its C++
// type, its loading constructor and its store method.
struct TStreamRec {
  std::uint16_t ObjType = 0;
  std::type_index VmtLink = typeid(void);
  TObject* (*Load)(TStream&) = nullptr;
  void (*Store)(const TObject&, TStream&) = nullptr;
};

// Builds the record of a type T that has a constructor T(TStream&) (its
// Load) and a method void Store(TStream&) const.
template <class T>
TStreamRec MakeStreamRec(std::uint16_t objType) {
  return TStreamRec{objType, typeid(T), [](TStream& s) -> TObject* { return new T(s); },
                    [](const TObject& o, TStream& s) { static_cast<const T&>(o).Store(s); }};
}

// Registers a type. An identifier of 0 or one already registered stops the
// program. Lookups search from the most recent registration back, so a type
// registered twice is written with its later identifier.
void RegisterType(const TStreamRec& rec);
const TStreamRec* FindStreamRec(std::uint16_t objType);
const TStreamRec* FindStreamRec(const std::type_info& type);

class TStream : public TObject {
 public:
  int Status = stOk;
  int ErrorInfo = 0;

  // Sets the status unless an error is already pending (the first error
  // sticks); afterwards reads give zeros and writes do nothing.
  virtual void Error(int code, int info);
  void Reset() {
    Status = stOk;
    ErrorInfo = 0;
  }
  bool Ok() const { return Status == stOk; }

  virtual void Read(void* buf, std::size_t count) = 0;
  virtual void Write(const void* buf, std::size_t count) = 0;
  virtual std::int64_t GetPos() = 0;
  virtual std::int64_t GetSize() = 0;
  virtual void Seek(std::int64_t pos) = 0;
  virtual void Truncate() = 0;
  virtual void Flush() {}

  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadWord()); }
  std::uint32_t ReadLong();
  void WriteByte(std::uint8_t b);
  void WriteWord(std::uint16_t w);
  void WriteInt16(std::int16_t v) { WriteWord(static_cast<std::uint16_t>(v)); }
  void WriteLong(std::uint32_t v);

  // A length byte followed by that many bytes (at most 255).
  std::string ReadStr();
  void WriteStr(std::string_view s);

  // An object: its type word, then its stored form; nullptr is the word 0.
  // Get returns nullptr and sets stGetError for an unknown type word, and
  // nullptr (with the error status) when the stored form is malformed.
  TObject* Get();
  void Put(const TObject* obj);

  // Copies count bytes from another stream.
  void CopyFrom(TStream& s, std::int64_t count);
};
using PStream = TStream*;

// A stream over a byte string in memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string data) : data_(std::move(data)) {}

  void Read(void* buf, std::size_t count) override;
  void Write(const void* buf, std::size_t count) override;
  std::int64_t GetPos() override { return static_cast<std::int64_t>(pos_); }
  std::int64_t GetSize() override { return static_cast<std::int64_t>(data_.size()); }
  void Seek(std::int64_t pos) override;
  void Truncate() override { data_.resize(pos_); }

  const std::string& Data() const { return data_; }
  std::string TakeData() {
    pos_ = 0;
    return std::move(data_);
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

// A buffered file stream. Opening failures give stInitError with errno in
// ErrorInfo (2 for a missing file, as the original system expects).
class TDosStream : public TStream {
 public:
  TDosStream(const std::string& fileName, std::uint16_t mode, std::size_t bufSize = 1024);
  ~TDosStream() override;
  TDosStream(const TDosStream&) = delete;
  TDosStream& operator=(const TDosStream&) = delete;

  void Read(void* buf, std::size_t count) override;
  void Write(const void* buf, std::size_t count) override;
  std::int64_t GetPos() override;
  std::int64_t GetSize() override;
  void Seek(std::int64_t pos) override;
  void Truncate() override;
  void Flush() override;
  // Flushes and closes; a failing close sets stWriteError. Called by the
  // destructor too.
  void Close();

 private:
  void FlushWrite();
  void DropRead();

  int fd_ = -1;
  std::string buf_;
  std::size_t bufSize_;
  std::size_t bufPos_ = 0;    // read position inside buf_
  bool writing_ = false;      // buf_ holds pending output
  std::int64_t filePos_ = 0;  // file offset of buf_[0]
};
using TBufStream = TDosStream;

}  // namespace tv
