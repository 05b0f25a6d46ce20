// A BASIC program: its merge areas in memory-image order, its base address,
// and the listing of all of them as numbered rows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/constants.h"
#include "model/line_collection.h"
#include "tv/objects/collections.h"

namespace model {

class TLabelCollection;

// A run of lines of one merge area by position.
struct PrgBlock {
  int AnfZ = 0;
  int EndZ = 0;
  int Merge = 0;
};

// The past-the-end result of CalcMerge.
inline constexpr int CalcMergePastEnd = -32768;

class TBasicProgram : public tv::TCollection {
 public:
  // A program with one empty merge area at DefaultBasisAdr.
  TBasicProgram();
  // Loading: a malformed stored form sets the stream's error.
  explicit TBasicProgram(tv::TStream& s);
  void Store(tv::TStream& s) const;

  std::uint16_t BasisAdr = DefaultBasisAdr;
  int NextGet = 0;

  std::uint16_t CalcPrgLen() const;
  // The full image length, without the 16-bit cut of CalcPrgLen.
  std::uint32_t ImageLength() const;
  int GetAnzLine() const;
  std::string GetAt(int zNr) const;
  void InitGet(int zNr) { NextGet = zNr; }
  std::string GetNext();
  int CalcMerge(int zNr, int& rel) const;
  void SetBasisAdr(std::uint16_t adr) { BasisAdr = adr; }
  // Every label of the program ordered by sortKey (3 entries, may be null);
  // nullptr when there is none.
  std::unique_ptr<TLabelCollection> GetLabelList(std::unique_ptr<std::uint8_t[]> sortKey) const;

  Item GetItem(tv::TStream& s) override;

  // Reads a program file's program (from its type word on) the quick way,
  // as the object stream would; nullptr for anything not plainly well
  // formed, which the object stream then reads and reports.
  static std::unique_ptr<TBasicProgram> ReadDirect(std::string_view bytes);

  TLineCollection* Area(int m) const { return AtAs<TLineCollection>(m); }

 private:
  struct TNoArea {};
  TBasicProgram(int limit, int delta, TNoArea) : TCollection(limit, delta) {}
};
using PBasicProgram = TBasicProgram*;

}  // namespace model
