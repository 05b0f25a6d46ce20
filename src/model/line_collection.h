// One merge area: the lines of a program section, sorted by line number,
// at most one line per number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "model/basic_line.h"
#include "model/constants.h"
#include "tv/objects/collections.h"

namespace model {

// Reads the fields of a stored form in place; every read past the end
// fails, and so do all after it.
class TRecordReader {
 public:
  explicit TRecordReader(std::string_view bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  std::uint8_t Byte() {
    if (!Need(1)) return 0;
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::uint16_t Word() {
    if (!Need(2)) return 0;
    const auto w = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes_[pos_]) |
                                              static_cast<std::uint8_t>(bytes_[pos_ + 1]) << 8);
    pos_ += 2;
    return w;
  }
  std::int16_t Int16() { return static_cast<std::int16_t>(Word()); }
  std::string_view Bytes(std::size_t n) {
    if (!Need(n)) return {};
    const std::string_view b = bytes_.substr(pos_, n);
    pos_ += n;
    return b;
  }

 private:
  bool Need(std::size_t n) {
    ok_ = ok_ && bytes_.size() - pos_ >= n;
    return ok_;
  }
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class TLineCollection : public tv::TSortedCollection {
 public:
  TLineCollection(int aLimit = LineCollLimit, int aDelta = LineCollDelta) : TSortedCollection(aLimit, aDelta) {}
  // Loading: a malformed stored form (an item that is not a line, a line
  // without a valid record, numbers out of order) sets the stream's error.
  explicit TLineCollection(tv::TStream& s);
  void Store(tv::TStream& s) const { TSortedCollection::Store(s); }

  // Inserts, replaces or deletes by line number; takes ownership of pl.
  void InsLine(TBasicLine* pl);
  int Compare(Key key1, Key key2) const override;
  bool ExistLineNr(std::uint16_t zNr, int& index) const;
  std::uint16_t GetSize() const;
  // The same without the 16-bit cut.
  std::uint32_t RecordBytes() const;

  Item GetItem(tv::TStream& s) override;

  // Reads an area of a program file from r (just past its type word) the
  // quick way, as the loading constructor would; nullptr for anything not
  // plainly well formed, which the object stream then reads and reports.
  static std::unique_ptr<TLineCollection> ReadDirect(TRecordReader& r, std::uint16_t lineType);

  TBasicLine* LineAt(int i) const { return AtAs<TBasicLine>(i); }
  // Takes the lines first..last out without freeing them.
  void RemoveRange(int first, int last);
  // Puts a run of lines, already in order and fitting between their
  // neighbours, in at index in one step.
  void InsertRun(int index, const std::vector<TBasicLine*>& lines);

 private:
  // Grows the limit so more lines fit, by Delta or as far as they need
  // (a stored Delta may be anything from 0 up), never past the maximum.
  void Reserve(int more);
};
using PLineCollection = TLineCollection*;

// A stored line record is well formed: number 1..65279, length byte equal to
// the bytes that follow, and the end mark 0x0D as its last byte and nowhere
// before: the detokenizer stops at the first one, the reference scan and the
// labels do not, so a record with two would show one body and renumber
// another.
bool IsValidRecord(std::string_view d);
// What is wrong with a record's end mark, or "" when it has exactly one, as
// its last byte.
std::string EndMarkProblem(std::string_view record);
// "line N at offset X ..." for a refused record found at offset.
std::string RecordProblemText(std::string_view record, std::size_t offset);

// A stream over the bytes of a program file that keeps, in words, why the
// first refused line record was refused.
// The count, limit and delta of a stored collection, as its loading
// constructor checks them; false for values it refuses.
bool ReadCollectionHeader(TRecordReader& r, int& count, int& limit, int& delta);

class TProgramReadStream : public tv::TMemoryStream {
 public:
  using tv::TMemoryStream::TMemoryStream;
  std::string Problem;
};

// Checks, without reading it, that the next object of s is stored under
// the identifier of type; otherwise sets a read error. Keeps a malformed
// file from nesting objects where they do not belong.
bool NextObjectIs(tv::TStream& s, const std::type_info& type);

}  // namespace model
