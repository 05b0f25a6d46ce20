// Collecting and rewriting jump references.
#include <gtest/gtest.h>

#include "model/renum_bez.h"
#include "support/program_builders.h"

using namespace model;
using model::test::Stored;

namespace {

// Checks how jump targets in a tokenized line are found and replaced. AddBezg gathers the targets
// within a range into a TRenumBezCol, which is sorted by old number and holds each number once;
// ProcessBezg then looks targets up in such a collection and writes the new numbers into the line.
// Refs and Rewrite wrap these two steps. A rewrite must keep the record well formed or leave it
// unchanged.
std::vector<int> Refs(const char* typed, std::uint16_t anf = 1, std::uint16_t end = 65279) {
  TRenumBezCol col;
  TBasicLine(Stored(typed)).AddBezg(col, anf, end);
  std::vector<int> out;
  for (int i = 0; i < col.Count(); ++i) out.push_back(col.BezAt(i)->Alt);
  return out;
}

TEST(References, WhichNumbersCount) {
  struct {
    const char* typed;
    std::vector<int> refs;
  } cases[] = {
      {"10 on x goto 100,200,300", {100, 200, 300}},
      {"10 on x gosub 300,100", {100, 300}},
      {"10 if a then 50", {50}},
      {"10 restore 70:goto 70", {70}},
      {"10 goto a", {}},
      {"10 goto a+100", {}},
      {"10 goto \"LAB\"", {}},
      {"10 run 100:list 100", {}},
      {"10 print \"goto 100\"", {}},
      {"10 goto 0100", {100}},
      {"10 goto 123456", {12345}},
      {"10 goto 70000", {}},
      {"10 goto 100,a,200", {100}},
      {"10 goto 100,", {100}},
  };
  // Results are sorted and free of repeats: 300,100 gives 100,300. At most five digits count, so
  // 123456 is taken as 12345, and a list ends at the first entry that is not a number, so
  // 100,a,200 gives just 100.
  for (const auto& c : cases) EXPECT_EQ(Refs(c.typed), c.refs) << c.typed;
}

TEST(References, OnlyThoseInsideTheRangeAreCollected) {
  // Both ends of the range belong to it.
  EXPECT_EQ(Refs("10 on x goto 50,100,150,200", 100, 150), (std::vector<int>{100, 150}));
}

TEST(References, FirstEntryForANumberWins) {
  TRenumBezCol col;
  col.Insert(new TRenumBez(5, 1));
  col.Insert(new TRenumBez(5, 2));
  ASSERT_EQ(col.Count(), 1);
  EXPECT_EQ(col.BezAt(0)->Neu, 1);
  int i;
  EXPECT_FALSE(col.SearchBez(6, i));
  // On a miss the index is where the number would be inserted: 6 belongs after 5, at 1.
  EXPECT_EQ(i, 1);
}

std::string Rewrite(const char* typed, std::initializer_list<std::pair<int, int>> map) {
  TRenumBezCol col;
  for (auto [a, n] : map) col.Insert(new TRenumBez(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(n)));
  TBasicLine line(Stored(typed));
  EXPECT_TRUE(line.ProcessBezg(col));
  // New numbers can be longer or shorter than the old, so the length byte must follow the new body
  // size.
  EXPECT_EQ(static_cast<std::uint8_t>(line.Data()[2]), line.Data().size() - 3);
  EXPECT_EQ(line.Data().back(), '\x0D');
  return line.GetFullStr();
}

TEST(References, RewritingKeepsLengthByteAndEndMark) {
  EXPECT_EQ(Rewrite("20 on x goto 100,110", {{100, 500}, {110, 510}}), "20:ON X GOTO 500,510");
  EXPECT_EQ(Rewrite("20 goto 0100", {{100, 5}}), "20:GOTO 5");
  EXPECT_EQ(Rewrite("20 goto 9", {{9, 10000}}), "20:GOTO 10000");
  // A new number of 0 means no replacement: 9 stays, while 8 in the same line still becomes 80.
  EXPECT_EQ(Rewrite("20 goto 9:gosub 8", {{9, 0}, {8, 80}}), "20:GOTO 9:GOSUB 80");
  // The lookup uses the first five digits, but the whole run of digits is replaced, so no 67 is
  // left behind.
  EXPECT_EQ(Rewrite("20 goto 1234567", {{12345, 7}}), "20:GOTO 7");
  EXPECT_EQ(Rewrite("20 print \"then 9\";:goto 9", {{9, 90}}), "20:PRINT \"then 9\";:GOTO 90");
}

TEST(References, UnchangedLineKeepsItsData) {
  TRenumBezCol col;
  col.Insert(new TRenumBez(300, 301));
  TBasicLine line(Stored("20 goto 100"));
  // No target is in the collection, so there is no new data, which differs from data that happens
  // to be equal.
  EXPECT_FALSE(line.RewrittenData(col).has_value());
}

TEST(References, ARewriteThatWouldPass255BytesIsRefused) {
  // 62 references of one digit each grow by four digits each.
  std::string typed = "1 on x goto 1";
  for (int i = 0; i < 61; ++i) typed += ",1";
  TBasicLine line(Stored(typed));
  // A copy, so that it still holds the old bytes for the comparison after the attempt.
  const std::string before(line.Data());
  TRenumBezCol col;
  col.Insert(new TRenumBez(1, 10000));
  // The digits and commas alone take 123 bytes and would grow by 62 * 4 = 248, past the 255 a
  // record can hold.
  EXPECT_FALSE(line.ProcessBezg(col));
  EXPECT_EQ(line.Data(), before);
}

}  // namespace
