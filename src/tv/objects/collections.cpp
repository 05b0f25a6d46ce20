// Collections.
#include "tv/objects/collections.h"

#include <algorithm>
#include <string>

namespace tv {

// Keeps an array of item pointers under a limit that grows by delta_, and a sorted form that finds
// places by binary search. Insertions go through AtInsert, which raises the limit or reports an
// overflow; loading appends directly after checking the header. Ownership runs through FreeItem,
// which derived collections override for items that are not TObject. TSortedCollection relies on
// items_ staying in Compare order, so AtPut and AtInsert must be used on it with care.
TCollection::TCollection(int aLimit, int aDelta) : delta_(aDelta) { SetLimit(aLimit); }

TCollection::TCollection(TStream& s) {
  const int count = s.ReadInt16();
  const int limit = s.ReadInt16();
  delta_ = s.ReadInt16();
  if (!s.Ok()) return;
  if (count < 0 || limit < 0 || delta_ < 0 || count > limit || limit > MaxCollectionSize) {
    s.Error(stReadError, 0);
    return;
  }
  SetLimit(limit);
  // The items wait for LoadItems, because a virtual GetItem called from this constructor would not
  // reach the derived class.
  pendingCount_ = count;
}

void TCollection::LoadItems(TStream& s) {
  const int count = pendingCount_;
  pendingCount_ = 0;
  for (int i = 0; i < count && s.Ok(); ++i) {
    Item item = GetItem(s);
    if (!s.Ok()) {
      FreeItem(item);
      break;
    }
    items_.push_back(item);
  }
}

TCollection::~TCollection() {
  // Derived collections free their own items in their destructors; here
  // only TObject items remain.
  for (Item item : items_) delete static_cast<TObject*>(item);
}

TCollection::Item TCollection::At(int index) const {
  if (index < 0 || index >= Count())
    RunError(reCollectionIndex,
             "collection index " + std::to_string(index) + " out of range (count " + std::to_string(Count()) + ")");
  return items_[static_cast<std::size_t>(index)];
}

// The item replaced is not freed; the caller must take care of it.
void TCollection::AtPut(int index, Item item) {
  if (index < 0 || index >= Count()) {
    Error(coIndexError, index);
    return;
  }
  items_[static_cast<std::size_t>(index)] = item;
}

void TCollection::AtInsert(int index, Item item) {
  if (index < 0 || index > Count()) {
    Error(coIndexError, index);
    return;
  }
  // With limit 10 and delta 5 the eleventh item raises the limit to 15. A delta of 0, or a limit
  // already at MaxCollectionSize, leaves it unchanged and ends in the overflow below.
  if (Count() == limit_) SetLimit(limit_ + delta_);
  if (Count() >= limit_) {
    Error(coOverflow, index);
    return;
  }
  items_.insert(items_.begin() + index, item);
}

void TCollection::AtDelete(int index) {
  if (index < 0 || index >= Count()) {
    Error(coIndexError, index);
    return;
  }
  items_.erase(items_.begin() + index);
}

// The item leaves the list before it is freed, so the list does not hold a dangling pointer
// meanwhile.
void TCollection::AtFree(int index) {
  Item item = At(index);
  AtDelete(index);
  FreeItem(item);
}

void TCollection::Delete(Item item) {
  const int i = IndexOf(item);
  if (i >= 0) AtDelete(i);
}

void TCollection::DeleteAll() { items_.clear(); }

// The item is freed even when it was not in the list.
void TCollection::Free(Item item) {
  Delete(item);
  FreeItem(item);
}

void TCollection::FreeAll() {
  std::vector<Item> old;
  old.swap(items_);
  for (Item item : old) FreeItem(item);
}

void TCollection::Pack() { std::erase(items_, nullptr); }

// This version does not return, but an override may, which is why the callers return right after
// it.
void TCollection::Error(int code, int info) {
  if (code == coOverflow)
    RunError(reCollectionOverflow, "collection overflow: more than " + std::to_string(limit_) + " items");
  RunError(reCollectionIndex,
           "collection index " + std::to_string(info) + " out of range (count " + std::to_string(Count()) + ")");
}

void TCollection::FreeItem(Item item) { delete static_cast<TObject*>(item); }

TCollection::Item TCollection::GetItem(TStream& s) { return s.Get(); }

int TCollection::IndexOf(Item item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TCollection::Insert(Item item) { AtInsert(Count(), item); }

void TCollection::PutItem(TStream& s, Item item) const { s.Put(static_cast<const TObject*>(item)); }

// The limit cannot fall below the items present. At most 1024 places are reserved ahead, so a
// large limit costs no memory until it is used.
void TCollection::SetLimit(int aLimit) {
  if (aLimit < Count()) aLimit = Count();
  if (aLimit > MaxCollectionSize) aLimit = MaxCollectionSize;
  if (aLimit != limit_) {
    // Capacity is only a figure here; memory follows the items.
    limit_ = aLimit;
    if (static_cast<int>(items_.capacity()) < std::min(aLimit, 1024))
      items_.reserve(static_cast<std::size_t>(std::min(aLimit, 1024)));
  }
}

void TCollection::Store(TStream& s) const {
  s.WriteInt16(static_cast<std::int16_t>(Count()));
  s.WriteInt16(static_cast<std::int16_t>(limit_));
  s.WriteInt16(static_cast<std::int16_t>(delta_));
  for (Item item : items_) PutItem(s, item);
}

// ---- TSortedCollection -----------------------------------------------------

int TSortedCollection::Compare(Key, Key) const { RunError(reNoData, "sorted collection without a comparison"); }

bool TSortedCollection::Search(Key key, int& index) const {
  int l = 0;
  int h = Count() - 1;
  bool found = false;
  while (l <= h) {
    const int i = (l + h) >> 1;
    const int c = Compare(KeyOf(items_[static_cast<std::size_t>(i)]), key);
    if (c < 0) {
      l = i + 1;
    } else {
      h = i - 1;
      if (c == 0) {
        found = true;
        // Ends the loop at the match, since h is now i - 1. With Duplicates the search goes on to
        // the left and stops at the first equal item: for keys 5, 5, 8 and key 5 it tries 1, then
        // 0, and gives index 0. Key 7 is not found and gives 2, its place for insertion.
        if (!Duplicates) l = i;
      }
    }
  }
  index = l;
  return found;
}

// Looks for the very same pointer: another item with an equal key gives -1. With Duplicates it
// walks on from the first equal key.
int TSortedCollection::IndexOf(Item item) const {
  int i;
  if (!Search(KeyOf(item), i)) return -1;
  if (Duplicates)
    while (i < Count() && item != items_[static_cast<std::size_t>(i)]) ++i;
  return i < Count() && items_[static_cast<std::size_t>(i)] == item ? i : -1;
}

// Without Duplicates an item with a known key is freed here, so the caller must not use it
// afterwards. With Duplicates a new item goes before its equals.
void TSortedCollection::Insert(Item item) {
  int i;
  if (!Search(KeyOf(item), i) || Duplicates)
    AtInsert(i, item);
  else
    FreeItem(item);
}

void TSortedCollection::Store(TStream& s) const {
  TCollection::Store(s);
  s.WriteByte(Duplicates ? 1 : 0);
}

// Items are appended as read, without comparing, so the order in the stream becomes the order
// searched.
void TSortedCollection::LoadSorted(TStream& s) {
  LoadItems(s);
  const std::uint8_t dup = s.ReadByte();
  if (dup > 1) s.Error(stReadError, 0);
  Duplicates = dup != 0;
}

}  // namespace tv
