// The label list of a program, built on a sorted collection whose order
// comes from a replaceable key list and a direction.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tv/objects/collections.h"

namespace model {

inline constexpr int MaxSortKey = 20;
inline constexpr int MaxLabelLen = 10;

// A key list; collections hold exactly SortDim bytes of one.
using TSortKey = std::array<std::uint8_t, MaxSortKey>;
using PSortKey = std::uint8_t*;

enum SortDirTyp : std::uint8_t { Ascending = 0, Descending = 1 };

// Key codes of a key list.
enum : std::uint8_t { skEnd = 0, skLab = 1, skLineNr = 2, skMerge = 3 };

using LabelStr = std::string;

struct LabelRec {
  LabelStr Lab;
  std::uint16_t LineNr = 0;
  std::int16_t Merge = 0;
};
using PLabelRec = LabelRec*;

// A sorted collection ordered by a key list it owns (SortDim bytes, or
// none) and a direction; replacing the key list re-sorts it.
class TResortCollection : public tv::TSortedCollection {
 public:
  TResortCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}
  // Loading, for items that are stream objects.
  explicit TResortCollection(tv::TStream& s) : TSortedCollection(s) { LoadResort(s); }
  void Store(tv::TStream& s) const;

  std::uint16_t SortDim = 0;
  std::unique_ptr<std::uint8_t[]> SortKey;
  SortDirTyp SortDir = Ascending;

  virtual void Resort();
  void Xchg(int item1, int item2);
  void SetSortKey(std::uint16_t aDim, std::unique_ptr<std::uint8_t[]> aKey);

 protected:
  // Derived collections with items of their own load through this one and
  // call LoadResort themselves, so that their GetItem reads the items.
  struct TDeferLoad {};
  TResortCollection(tv::TStream& s, TDeferLoad) : TSortedCollection(s) {}
  void LoadResort(tv::TStream& s);
};
using PResortCollection = TResortCollection*;

class TLabelCollection : public TResortCollection {
 public:
  TLabelCollection(int aLimit, int aDelta) : TResortCollection(aLimit, aDelta) {}
  explicit TLabelCollection(tv::TStream& s) : TResortCollection(s, TDeferLoad{}) { LoadResort(s); }
  ~TLabelCollection() override { FreeAll(); }

  int Compare(Key key1, Key key2) const override;
  void FreeItem(Item item) override { delete static_cast<LabelRec*>(item); }
  Item GetItem(tv::TStream& s) override;
  void PutItem(tv::TStream& s, Item item) const override;

  const LabelRec& LabelAt(int i) const { return *AtAs<LabelRec>(i); }
};
using PLabelCollection = TLabelCollection*;

}  // namespace model
