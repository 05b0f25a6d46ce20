// One merge area: the lines of a program section, sorted by line number,
// at most one line per number.
#pragma once

#include <cstdint>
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
};
using PLineCollection = TLineCollection*;

// A stored line record is well formed: number 1..65279, length byte equal to
// the bytes that follow, at least the end mark.
bool IsValidRecord(const std::string& d);

// Checks, without reading it, that the next object of s is stored under
// the identifier of type; otherwise sets a read error. Keeps a malformed
// file from nesting objects where they do not belong.
bool NextObjectIs(tv::TStream& s, const std::type_info& type);

}  // namespace model
