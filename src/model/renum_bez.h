// The reference targets of one renumbering: old line number, new number.
#pragma once

#include <cstdint>
#include <vector>

#include "model/constants.h"

#include "tv/objects/collections.h"

namespace model {

class TRenumBez : public tv::TObject {
 public:
  TRenumBez(std::uint16_t aAlt, std::uint16_t aNeu) : Alt(aAlt), Neu(aNeu) {}
  std::uint16_t Alt;
  std::uint16_t Neu;  // 0: no new number assigned
};
using PRenumBez = TRenumBez*;

// Sorted by Alt (unsigned), one entry per number: the first entry wins.
class TRenumBezCol : public tv::TSortedCollection {
 public:
  TRenumBezCol() : TSortedCollection(100, 100) {}

  void Insert(Item item) override { TSortedCollection::Insert(item); }
  int Compare(Key key1, Key key2) const override;
  Key KeyOf(Item item) const override { return &static_cast<TRenumBez*>(item)->Alt; }
  virtual bool SearchBez(std::uint16_t nr, int& index) const;

  TRenumBez* BezAt(int i) const { return AtAs<TRenumBez>(i); }
  // The new number for nr, or 0.
  std::uint16_t NewNumber(std::uint16_t nr) const;
};
using PRenumBezCol = TRenumBezCol*;

// The same for a whole renumbering at once: the new number of every old
// one, looked up without a search.
class TRenumMap {
 public:
  TRenumMap() : neu_(std::size_t{MaxLineNr} + 1, 0) {}
  void Set(std::uint16_t alt, std::uint16_t neu) { neu_[alt] = neu; }
  std::uint16_t NewNumber(std::uint16_t nr) const { return nr < neu_.size() ? neu_[nr] : 0; }

 private:
  std::vector<std::uint16_t> neu_;
};

// Calls fn(number) for every jump reference in the body of a stored form:
// digit runs right after GOTO, GOSUB, THEN or RESTORE and after commas that
// follow such a run, outside strings. fn also gets the run's first and
// one-past-last index. Numbers above 65279 are passed over.
template <class Fn>
void ScanReferences(std::string_view d, Fn&& fn);

}  // namespace model

#include "model/reference_scan.inl"
