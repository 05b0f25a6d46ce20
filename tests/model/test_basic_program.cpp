// The program container: rows, the row cursor, insertion and search.
#include <gtest/gtest.h>

#include "model/constants.h"
#include "support/program_builders.h"

using namespace model;
using model::test::MakePrg;
using model::test::NewLine;
using model::test::Numbers;

namespace {

// Checks how a program made of several areas reads as one list of rows, and how an area keeps its
// lines in number order. The row cursor is state inside the program: InitGet sets it and GetNext
// moves it, so the tests call them in that order.
TEST(Program, NewProgram) {
  TBasicProgram prg;
  EXPECT_EQ(prg.Count(), 1);
  EXPECT_EQ(prg.Limit(), 5);
  EXPECT_EQ(prg.Delta(), 10);
  EXPECT_EQ(prg.Area(0)->Limit(), 1000);
  EXPECT_EQ(prg.Area(0)->Delta(), 16380);
  EXPECT_EQ(prg.BasisAdr, 33280);
  EXPECT_EQ(prg.GetAnzLine(), 0);
  EXPECT_EQ(prg.CalcPrgLen(), 2);
  EXPECT_EQ(prg.GetAt(0), "");
  prg.InitGet(0);
  EXPECT_EQ(prg.GetNext(), "");
  EXPECT_EQ(prg.NextGet, 0);
}

TEST(Program, MergeLineText) {
  EXPECT_EQ(MergeLine.size(), 75u);
  EXPECT_EQ(MergeLine.substr(0, 5), "    *");
  EXPECT_EQ(MergeLine.substr(29, 21), " Neuer MERGE-Bereich ");
}

TEST(Program, RowsAndCalcMerge) {
  auto prg = MakePrg({{"10 a", "20 b"}, {}, {"30 c", "40 d", "50 e"}});
  EXPECT_EQ(prg->GetAnzLine(), 7);
  // The empty middle area adds no line rows, so the marks of areas 1 and 2 stand together at rows
  // 2 and 3 and come back as -1 and -2. Row 7 is past the end.
  const struct {
    int row, merge, rel;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, -1, 0}, {3, -2, 0}, {4, 2, 0}, {5, 2, 1}, {6, 2, 2}, {7, -32768, 0}};
  for (const auto& c : cases) {
    int rel = -99;
    EXPECT_EQ(prg->CalcMerge(c.row, rel), c.merge) << c.row;
    // rel is checked just for line rows; the 0 listed for marks is no promise.
    if (c.merge >= 0) {
      EXPECT_EQ(rel, c.rel) << c.row;
    }
  }
  EXPECT_EQ(prg->GetAt(4), "30:C");
  EXPECT_EQ(prg->GetAt(2), "");
  EXPECT_EQ(prg->GetAt(-1), "");
  prg->InitGet(0);
  std::vector<std::string> got;
  // Nine calls for seven rows: the last two give empty strings, and NextGet stays at 7.
  for (int i = 0; i < 9; ++i) got.push_back(prg->GetNext());
  const std::string ml(MergeLine);
  EXPECT_EQ(got, (std::vector<std::string>{"10:A", "20:B", ml, ml, "30:C", "40:D", "50:E", "", ""}));
  EXPECT_EQ(prg->NextGet, 7);
}

TEST(Program, CalcPrgLenCountsMarksAndRecords) {
  auto prg = MakePrg({{"10 a", "20 b"}, {"30 c"}});
  // A record here takes 5 bytes: two for the number, the length, one body byte and 0x0D. The
  // single ones are the bytes before, between and after the areas.
  EXPECT_EQ(prg->CalcPrgLen(), 1 + 5 + 5 + 1 + 5 + 1);
  EXPECT_EQ(prg->Area(0)->GetSize(), 10);
}

TEST(Program, InsLineInsertsReplacesAndDeletes) {
  auto prg = MakePrg({{"10 a", "30 c"}});
  TLineCollection& a = *prg->Area(0);
  a.InsLine(NewLine("20 b"));
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{10, 20, 30}));
  a.InsLine(NewLine("30 d"));
  EXPECT_EQ(prg->GetAt(2), "30:D");
  // A number without a body deletes its line; for an absent number, as with 40 below, nothing
  // happens.
  a.InsLine(NewLine("30"));
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{10, 20}));
  a.InsLine(NewLine("40"));
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{10, 20}));
  a.InsLine(nullptr);
  EXPECT_EQ(a.Count(), 2);
}

TEST(Program, ExistLineNr) {
  auto prg = MakePrg({{"10 a", "20 b", "30 c"}, {}});
  // For a missing number index is the insertion place: 25 gives 2 because 10 and 20 lie below it.
  const struct {
    int nr;
    bool found;
    int index;
  } cases[] = {{20, true, 1}, {5, false, 0}, {25, false, 2}, {35, false, 3}, {10, true, 0}, {30, true, 2}};
  for (const auto& c : cases) {
    int index = -1;
    EXPECT_EQ(prg->Area(0)->ExistLineNr(static_cast<std::uint16_t>(c.nr), index), c.found) << c.nr;
    EXPECT_EQ(index, c.index) << c.nr;
  }
  int index = -1;
  EXPECT_FALSE(prg->Area(1)->ExistLineNr(10, index));
  EXPECT_EQ(index, 0);
}

TEST(Program, LinesCompareUnsigned) {
  // As signed 16-bit values 40000 and 65279 would be negative and sort before 10.
  auto prg = MakePrg({{"40000 a", "10 b", "65279 c"}});
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{10, 40000, 65279}));
}

}  // namespace
