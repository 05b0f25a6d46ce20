// Label lists and the resortable collection.
#include <gtest/gtest.h>

#include "model/labels.h"
#include "model/program_file.h"
#include "support/program_builders.h"

using namespace model;
using model::test::Hex;
using model::test::MakePrg;

namespace {

// Checks how label records are ordered, stored and read back. Records reach a TLabelCollection by
// direct Insert or through GetLabelList, which gathers them from a program's merge areas, and the
// sort key in force then decides the position. Without a key a new record goes to the front, so
// insertion order comes out reversed. Listing turns the result into one text of label/line/area
// entries for comparison.
std::unique_ptr<std::uint8_t[]> Key(std::uint8_t a, std::uint8_t b = 0, std::uint8_t c = 0) {
  auto k = std::make_unique<std::uint8_t[]>(3);
  k[0] = a;
  k[1] = b;
  k[2] = c;
  return k;
}

std::string Listing(const TLabelCollection& col) {
  std::string out;
  for (int i = 0; i < col.Count(); ++i) {
    const LabelRec& r = col.LabelAt(i);
    if (!out.empty()) out += ' ';
    out += r.Lab + "/" + std::to_string(r.LineNr) + "/" + std::to_string(r.Merge);
  }
  return out;
}

TEST(LabelList, NoLabelGivesNull) {
  auto prg = MakePrg({{"10 a", "20 print \"X\""}});
  EXPECT_EQ(prg->GetLabelList(Key(1)), nullptr);
}

TEST(LabelList, Orders) {
  // Key 1 orders by label and key 2 by line number. Of two records equal under the key, the later
  // one goes first: A at 10, then A at 30 gives A/30 A/10. In the last case A/10/1 from the second
  // area therefore stands before B/10/0.
  const struct {
    std::vector<std::vector<std::string>> areas;
    std::uint8_t key;  // 0: no key list
    const char* expected;
  } cases[] = {
      {{{"10 \"A\"", "20 \"B\""}}, 1, "A/10/0 B/20/0"},
      {{{"10 \"A\"", "20 \"B\""}}, 0, "B/20/0 A/10/0"},
      {{{"10 \"A\"", "20 \"B\"", "30 \"A\""}}, 1, "A/30/0 A/10/0 B/20/0"},
      {{{"10 \"AB\"", "20 \"A\""}}, 1, "A/20/0 AB/10/0"},
      {{{"30 \"C\"", "10 \"B\""}, {"10 \"A\""}}, 2, "A/10/1 B/10/0 C/30/0"},
  };
  for (const auto& c : cases) {
    auto prg = std::make_unique<TBasicProgram>();
    for (std::size_t m = 0; m < c.areas.size(); ++m) {
      // A new program already has area 0, so just the areas after it are inserted.
      if (m > 0) prg->Insert(new TLineCollection());
      for (const auto& l : c.areas[m]) prg->Area(static_cast<int>(m))->InsLine(model::test::NewLine(l));
    }
    auto list = prg->GetLabelList(c.key ? Key(c.key) : nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Listing(*list), c.expected);
  }
}

TEST(LabelList, ExactDuplicateIsNotAdded) {
  TLabelCollection col(10, 10);
  col.SetSortKey(3, Key(1));
  col.Insert(new LabelRec{"A", 10, 0});
  col.Insert(new LabelRec{"A", 10, 0});
  EXPECT_EQ(col.Count(), 1);
}

TEST(LabelList, DescendingReversesDecisions) {
  TLabelCollection col(10, 10);
  // Set before the key and the inserts, because the direction takes part in placing each record.
  col.SortDir = Descending;
  col.SetSortKey(3, Key(1));
  for (const char* l : {"B", "A", "C"}) col.Insert(new LabelRec{l, 1, 0});
  EXPECT_EQ(Listing(col), "C/1/0 B/1/0 A/1/0");
}

TEST(ResortCollection, SetSortKeyResortsAndDimensionZeroKeepsOrder) {
  TLabelCollection col(10, 10);
  for (const char* l : {"A", "C", "B"}) col.Insert(new LabelRec{l, 1, 0});
  // No key yet: A, then C in front of it, then B in front of both.
  EXPECT_EQ(Listing(col), "B/1/0 C/1/0 A/1/0");
  col.SetSortKey(3, Key(1));
  EXPECT_EQ(Listing(col), "A/1/0 B/1/0 C/1/0");
  // Dropping the key leaves the records as the last sort placed them; the earlier order does not
  // return.
  col.SetSortKey(0, nullptr);
  EXPECT_EQ(col.SortKey, nullptr);
  EXPECT_EQ(col.SortDim, 0);
  EXPECT_EQ(Listing(col), "A/1/0 B/1/0 C/1/0");
}

TEST(ResortCollection, Xchg) {
  TLabelCollection col(10, 10);
  for (const char* l : {"D", "C", "B", "A"}) col.Insert(new LabelRec{l, 1, 0});  // front inserts: A B C D
  col.Xchg(0, 3);
  EXPECT_EQ(Listing(col), "D/1/0 B/1/0 C/1/0 A/1/0");
  col.Xchg(2, 2);
  EXPECT_EQ(Listing(col), "D/1/0 B/1/0 C/1/0 A/1/0");
}

TEST(ResortCollection, StoredFormAndReadBack) {
  RegisterBasic();
  TLabelCollection col(4, 8);
  col.SetSortKey(3, Key(1));
  // 0x0102 shows the byte order, stored as 02 01, and -1 becomes FF FF. The stored dimension 03 00
  // is followed by its three key bytes.
  col.Insert(new LabelRec{"AB", 0x0102, -1});
  tv::TMemoryStream s;
  col.Store(s);
  EXPECT_EQ(Hex(s.Data()), "01 00 04 00 08 00 02 41 42 02 01 FF FF 00 00 03 00 01 00 00");
  s.Seek(0);
  TLabelCollection back(s);
  ASSERT_TRUE(s.Ok());
  EXPECT_EQ(Listing(back), "AB/258/-1");
  EXPECT_EQ(back.SortDim, 3);
  ASSERT_NE(back.SortKey, nullptr);
  EXPECT_EQ(back.SortKey[0], 1);
}

TEST(ResortCollection, DimensionWithoutKeyListReadsBack) {
  auto prg = MakePrg({{"10 \"A\"", "20 \"B\""}});
  auto list = prg->GetLabelList(nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->SortDim, 3);
  tv::TMemoryStream s;
  list->Store(s);
  s.Seek(0);
  TLabelCollection back(s);
  EXPECT_TRUE(s.Ok());
  // Ending exactly at the end shows that the reader looks for no key bytes, although the dimension
  // was 3 in memory.
  EXPECT_EQ(s.GetPos(), s.GetSize());
  EXPECT_EQ(Listing(back), Listing(*list));
}

}  // namespace

namespace {

TEST(ResortCollection, ItsOwnStoredFormReadsBack) {
  tv::TMemoryStream s;
  {
    TResortCollection col(3, 4);
    col.SortDir = Descending;
    col.SetSortKey(2, nullptr);  // a dimension without a key list
    col.Store(s);
  }
  // Count 0, limit 3 and step 4 come first. The 01 belongs to Descending, and dimension 2 is
  // written as 0 because no key bytes follow it.
  EXPECT_EQ(Hex(s.Data()), "00 00 03 00 04 00 00 01 00 00");
  s.Seek(0);
  TResortCollection back(s);
  EXPECT_TRUE(s.Ok());
  EXPECT_EQ(back.SortDir, Descending);
  EXPECT_EQ(back.Limit(), 3);
}

}  // namespace
