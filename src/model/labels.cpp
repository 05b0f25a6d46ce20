// Label lists.
#include "model/labels.h"

#include <algorithm>

#include "model/basic_program.h"

namespace model {

// Keeps label records in the order set by a key list and a direction, and gathers them from a
// program's lines. SetSortKey installs a list and runs Resort, which asks Compare for the order
// and moves items with Xchg. In a stream the items come first, then the direction byte, the key
// count and the key bytes, and loading must follow the sequence that Store writes.
void TResortCollection::LoadResort(tv::TStream& s) {
  LoadSorted(s);
  const std::uint8_t dir = s.ReadByte();
  SortDim = s.ReadWord();
  if (!s.Ok()) return;
  if (dir > Descending) {
    s.Error(tv::stReadError, 0);
    return;
  }
  SortDir = static_cast<SortDirTyp>(dir);
  if (SortDim != 0) {
    SortKey = std::make_unique<std::uint8_t[]>(SortDim);
    s.Read(SortKey.get(), SortDim);
  }
}

void TResortCollection::Store(tv::TStream& s) const {
  TSortedCollection::Store(s);
  s.WriteByte(SortDir);
  // Without a key list no key bytes follow, so the dimension is stored as 0:
  // the collection orders the same way and its stored form reads back.
  s.WriteWord(SortKey ? SortDim : 0);
  if (SortKey) s.Write(SortKey.get(), SortDim);
}

// Selection sort: each pass searches the rest for the item that belongs at i. A result of 1 means
// that best belongs after the other item in either direction, as Compare has already applied
// SortDir.
void TResortCollection::Resort() {
  for (int i = 0; i < Count(); ++i) {
    Item best = At(i);
    int p = i;
    for (int j = i + 1; j < Count(); ++j)
      if (Compare(KeyOf(best), KeyOf(At(j))) == 1) {
        best = At(j);
        p = j;
      }
    Xchg(i, p);
  }
}

void TResortCollection::Xchg(int item1, int item2) {
  // Resort passes equal indexes when item i is already in place. Without this return, index 1 in A
  // B C would end as A C B, because At(a + 1) fetches the neighbour.
  if (item1 == item2) return;
  const int a = std::min(item1, item2);
  const int b = std::max(item1, item2);
  Item ib = At(b);
  // Removing the higher index first keeps a valid. Swapping 1 and 3 in A B C D runs through A B C,
  // A D B C and A D C to A D C B.
  AtDelete(b);
  AtInsert(a, ib);
  Item ia = At(a + 1);
  AtDelete(a + 1);
  AtInsert(b, ia);
}

void TResortCollection::SetSortKey(std::uint16_t aDim, std::unique_ptr<std::uint8_t[]> aKey) {
  SortKey.reset();
  // A count of 0 drops the list and leaves the items in their present order; otherwise aKey must
  // hold aDim bytes.
  if (aDim == 0) {
    SortDim = 0;
    return;
  }
  SortDim = aDim;
  SortKey = std::move(aKey);
  Resort();
}

int TLabelCollection::Compare(Key key1, Key key2) const {
  if (SortDim == 0 || !SortKey || SortKey[0] == skEnd) return 1;
  const auto& a = *static_cast<const LabelRec*>(key1);
  const auto& b = *static_cast<const LabelRec*>(key2);
  const int g = SortDir == Ascending ? 1 : -1;
  for (std::size_t e = 0; e < SortDim && SortKey[e] != skEnd; ++e) {
    int c = 0;
    switch (SortKey[e]) {
      case skLab: {
        const std::size_t n = std::min(a.Lab.size(), b.Lab.size());
        for (std::size_t i = 0; i < n && c == 0; ++i) {
          const auto x = static_cast<std::uint8_t>(a.Lab[i]);
          const auto y = static_cast<std::uint8_t>(b.Lab[i]);
          c = x < y ? -1 : x > y ? 1 : 0;
        }
        // When one label is the beginning of the other, the shorter comes first: AB before ABC.
        if (c == 0) c = a.Lab.size() < b.Lab.size() ? -1 : a.Lab.size() > b.Lab.size() ? 1 : 0;
        break;
      }
      case skLineNr:
        c = a.LineNr < b.LineNr ? -1 : a.LineNr > b.LineNr ? 1 : 0;
        break;
      case skMerge:
        c = a.Merge < b.Merge ? -1 : a.Merge > b.Merge ? 1 : 0;
        break;
      default:
        // An unknown key decides nothing.
        break;
    }
    if (c > 0) return g;
    if (c < 0) return -g;
  }
  return a.Lab == b.Lab && a.LineNr == b.LineNr && a.Merge == b.Merge ? 0 : 1;
}

TLabelCollection::Item TLabelCollection::GetItem(tv::TStream& s) {
  auto* r = new LabelRec;
  r->Lab = s.ReadStr();
  if (r->Lab.size() > static_cast<std::size_t>(MaxLabelLen)) r->Lab.resize(MaxLabelLen);
  r->LineNr = s.ReadWord();
  r->Merge = s.ReadInt16();
  return r;
}

void TLabelCollection::PutItem(tv::TStream& s, Item item) const {
  const auto& r = *static_cast<const LabelRec*>(item);
  s.WriteStr(r.Lab);
  s.WriteWord(r.LineNr);
  s.WriteInt16(r.Merge);
}

std::unique_ptr<TLabelCollection> TBasicProgram::GetLabelList(std::unique_ptr<std::uint8_t[]> sortKey) const {
  auto col = std::make_unique<TLabelCollection>(500, 16380);
  // Set while the list is still empty, so that the inserts below already compare by these keys.
  // sortKey must hold three bytes.
  col->SetSortKey(3, std::move(sortKey));
  for (int m = 0; m < Count(); ++m) {
    const TLineCollection* area = Area(m);
    for (int i = 0; i < area->Count(); ++i) {
      std::string lab = area->LineAt(i)->GetLabel();
      if (lab.empty()) continue;
      // At the collection maximum the labels gathered so far are returned and the remaining lines
      // are left out.
      if (col->Count() >= tv::MaxCollectionSize) return col;
      col->Insert(new LabelRec{std::move(lab), area->LineAt(i)->GetNummer(), static_cast<std::int16_t>(m)});
    }
  }
  if (col->Count() == 0) return nullptr;
  return col;
}

}  // namespace model
