// Collections of the platform: an owning, growable list of items with a
// fixed maximum size, and its sorted variant with binary search.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tv/objects/objects.h"
#include "tv/objects/streams.h"

namespace tv {

// The largest number of items a collection can hold.
inline constexpr int MaxCollectionSize = 16380;

// Error codes passed to TCollection::Error.
enum : int {
  coIndexError = -1,  // index out of range
  coOverflow = -2,    // the collection cannot grow any more
};

// A list of items the collection owns. Items are TObject pointers unless a
// derived collection overrides FreeItem, GetItem and PutItem for records of
// its own. A bad index stops the program.
class TCollection : public TObject {
 public:
  using Item = void*;

  TCollection(int aLimit, int aDelta);
  // Loading constructor: Count, Limit, Delta, then Count items through
  // GetItem. Call LoadItems from the most derived constructor, so that the
  // derived GetItem is used.
  explicit TCollection(TStream& s);
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  void SetDelta(int d) { delta_ = d; }

  Item At(int index) const;
  // Every item in order, for a pass over all of them without an index check each.
  std::span<const Item> Items() const { return items_; }
  void AtPut(int index, Item item);
  void AtInsert(int index, Item item);
  void AtDelete(int index);  // removes without freeing
  void AtFree(int index);    // removes and frees
  void Delete(Item item);    // removes the item without freeing it
  void DeleteAll();          // removes every item without freeing any
  void Free(Item item);      // removes and frees the item
  void FreeAll();            // removes and frees every item
  void Pack();               // removes nullptr items

  virtual void Error(int code, int info);
  virtual void FreeItem(Item item);
  virtual Item GetItem(TStream& s);
  virtual int IndexOf(Item item) const;
  virtual void Insert(Item item);
  virtual void PutItem(TStream& s, Item item) const;
  virtual void SetLimit(int aLimit);

  template <class T>
  T* AtAs(int index) const {
    return static_cast<T*>(At(index));
  }

  // Writes Count, Limit, Delta and the items through PutItem.
  void Store(TStream& s) const;

 protected:
  // Reads the items announced by the loading constructor.
  void LoadItems(TStream& s);

  std::vector<Item> items_;
  int limit_ = 0;
  int delta_ = 0;

 private:
  int pendingCount_ = 0;  // items still to read after the header
};
using PCollection = TCollection*;

// A collection kept in the order of Compare over KeyOf. Insert puts an item
// at its sorted place; without Duplicates an item whose key is present is
// not inserted and is freed instead, since the collection owns what it is
// given.
class TSortedCollection : public TCollection {
 public:
  using Key = const void*;

  TSortedCollection(int aLimit, int aDelta) : TCollection(aLimit, aDelta) {}
  // Loading: the collection part (items through GetItem), then Duplicates.
  explicit TSortedCollection(TStream& s) : TCollection(s) {}

  bool Duplicates = false;

  virtual int Compare(Key key1, Key key2) const;
  virtual Key KeyOf(Item item) const { return item; }
  // Binary search for key; index is where it is, or where it would go.
  virtual bool Search(Key key, int& index) const;
  int IndexOf(Item item) const override;
  void Insert(Item item) override;

  void Store(TStream& s) const;

 protected:
  // Reads the items and the Duplicates byte.
  void LoadSorted(TStream& s);
};
using PSortedCollection = TSortedCollection*;

}  // namespace tv
