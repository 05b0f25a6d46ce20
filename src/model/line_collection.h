// One merge area: the lines of a program section, sorted by line number,
// at most one line per number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "model/basic_line.h"
#include "model/constants.h"
#include "tv/objects/collections.h"

namespace model {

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
