/*
 * Checks how collections grow, own their items and keep them sorted. Small item types carry either
 * a value to compare or a count of live objects, which makes ordering and freeing visible. Misuse
 * ends the program, so those cases run as death tests in child processes and check the exit code:
 * 213 for a bad index, 214 for overflow.
 */
#include "tv/objects/collections.h"

#include <gtest/gtest.h>

namespace {

struct TNum : tv::TObject {
  explicit TNum(int v) : V(v) {}
  int V;
};

struct TCounted : tv::TObject {
  TCounted() { ++alive; }
  ~TCounted() override { --alive; }
  static inline int alive = 0;
};

class TNumSorted : public tv::TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;
  // Both keys must point to TNum objects. Comparing instead of subtracting avoids integer
  // overflow.
  int Compare(Key a, Key b) const override {
    const int x = static_cast<const TNum*>(a)->V, y = static_cast<const TNum*>(b)->V;
    return x < y ? -1 : x > y ? 1 : 0;
  }
};

TEST(Collection, GrowsByDeltaUpToTheMaximum) {
  tv::TCollection c(2, 3);
  EXPECT_EQ(c.Limit(), 2);
  // The third item exceeds the limit of 2, which grows by 3 to 5.
  for (int i = 0; i < 3; ++i) c.Insert(new TCounted);
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Limit(), 5);
  tv::TCollection big(1000, 16380);
  big.SetLimit(big.Limit() + big.Delta());
  EXPECT_EQ(big.Limit(), tv::MaxCollectionSize);
}

TEST(Collection, OwnsItemsAndFreesThemOnDestruction) {
  {
    tv::TCollection c(5, 5);
    c.Insert(new TCounted);
    c.Insert(new TCounted);
    auto* kept = new TCounted;
    c.Insert(kept);
    // The live count runs 3 after this, 2 after the explicit delete, 1 after AtFree, and 0 once
    // the collection is gone.
    c.Delete(kept);  // removed, not freed
    EXPECT_EQ(TCounted::alive, 3);
    delete kept;
    c.AtFree(0);
    EXPECT_EQ(TCounted::alive, 1);
  }
  EXPECT_EQ(TCounted::alive, 0);
}

TEST(Collection, AtInsertAndIndexOf) {
  tv::TCollection c(5, 5);
  auto *a = new TNum(1), *b = new TNum(2), *d = new TNum(3);
  c.Insert(a);
  c.Insert(d);
  c.AtInsert(1, b);
  EXPECT_EQ(c.At(1), b);
  EXPECT_EQ(c.IndexOf(d), 2);
  EXPECT_EQ(c.IndexOf(nullptr), -1);
}

TEST(CollectionDeath, BadIndexStopsTheProgram) {
  tv::TCollection c(5, 5);
  c.Insert(new TNum(1));
  EXPECT_EXIT(c.At(1), testing::ExitedWithCode(213), "collection index 1 out of range");
  EXPECT_EXIT(c.At(-1), testing::ExitedWithCode(213), "out of range");
  EXPECT_EXIT(c.AtInsert(3, nullptr), testing::ExitedWithCode(213), "out of range");
}

TEST(CollectionDeath, OverflowStopsTheProgram) {
  EXPECT_EXIT(
      {
        tv::TCollection c(tv::MaxCollectionSize, 10);
        for (int i = 0; i <= tv::MaxCollectionSize; ++i) c.Insert(nullptr);
      },
      testing::ExitedWithCode(214), "overflow");
}

TEST(SortedCollection, InsertsInOrderAndRefusesDuplicates) {
  TNumSorted c(10, 10);
  for (int v : {30, 10, 20, 10}) c.Insert(new TNum(v));
  ASSERT_EQ(c.Count(), 3);
  EXPECT_EQ(c.AtAs<TNum>(0)->V, 10);
  EXPECT_EQ(c.AtAs<TNum>(2)->V, 30);
  TNum key(25);
  int i = -1;
  EXPECT_FALSE(c.Search(&key, i));
  // On a miss the index is the insertion point: 25 belongs between 20 and 30.
  EXPECT_EQ(i, 2);
  key.V = 20;
  EXPECT_TRUE(c.Search(&key, i));
  EXPECT_EQ(i, 1);
  EXPECT_EQ(c.IndexOf(c.At(1)), 1);
  EXPECT_EQ(c.IndexOf(&key), -1);  // equal key, other object
}

TEST(SortedCollection, DuplicatesGoInFrontOfTheirEquals) {
  TNumSorted c(10, 10);
  c.Duplicates = true;
  auto* first = new TNum(5);
  auto* second = new TNum(5);
  c.Insert(first);
  c.Insert(second);
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.At(0), second);
  // The lookup must pass the equal item at 0 to find this very object.
  EXPECT_EQ(c.IndexOf(first), 1);
}

}  // namespace
