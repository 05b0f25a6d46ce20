// The block engine: taking out, putting in, renumbering with references.
#include <gtest/gtest.h>

#include "model/block.h"
#include "support/program_builders.h"

using namespace model;
using model::test::MakePrg;
using model::test::Numbers;
using model::test::Texts;

namespace {

// Exercises cutting, copying, inserting and renumbering blocks of lines. GetPartPrg takes a range
// of one area into a line collection, PutPartPrg inserts such a collection under new numbers, and
// Renum gives a range new numbers inside the program as a dialog record asks. Failures arrive in
// an error recorder as a side and a reason, while the modified flag tells whether the program
// changed. The tests check both together with the line numbers, since a refused operation has to
// leave the program as it was.
struct TPutCase {
  std::vector<int> source;
  // An int, so that the table can also pass 7, which is none of the modes named there and is
  // refused.
  int mode;
  // With rnDiff and rnMove a nonzero anf decides alone and end is ignored, even when smaller, as
  // with 1000 and 5. With anf 0 the last line lands on end and the others are counted back from
  // it. A diff of 0 under rnDiff is refused for two lines but accepted for one.
  int anf, end, diff;
  std::vector<int> expected;  // empty: refused
  // Compared for refused cases; accepted ones carry 0.
  int reason;
};

class PutNumbers : public ::testing::TestWithParam<TPutCase> {};

TEST_P(PutNumbers, IntoAnEmptyArea) {
  const TPutCase& c = GetParam();
  auto src = std::make_unique<TLineCollection>();
  // The body is needed because inserting a bare number would delete instead of add.
  for (int n : c.source) src->InsLine(model::test::NewLine(std::to_string(n) + " a"));
  TBasicProgram prg;
  TBlockErrorRecorder err;
  bool modified = false;
  PutPartPrg(prg, BlockRec{static_cast<std::uint16_t>(c.anf), static_cast<std::uint16_t>(c.end), 0},
             static_cast<model::TNumbering>(c.mode), c.diff, TReferences::Stay, src.get(), err, modified);
  if (c.expected.empty()) {
    EXPECT_EQ(err.Side, beInsertError);
    EXPECT_EQ(err.Reason, c.reason);
    // A refusal must come before the first line goes in, so the area is still empty.
    EXPECT_EQ(prg.Area(0)->Count(), 0);
    EXPECT_FALSE(modified);
  } else {
    EXPECT_EQ(err.Count, 0) << err.Reason;
    EXPECT_EQ(Numbers(prg, 0), c.expected);
    EXPECT_TRUE(modified);
  }
  EXPECT_EQ(src->Count(), static_cast<int>(c.source.size()));  // only read
}

std::vector<int> Ten(int from) {
  std::vector<int> v;
  for (int i = 0; i < 10; ++i) v.push_back(from + i);
  return v;
}

// rnPut spreads the lines evenly: four lines over 100 to 200 step by 100 / 3 = 33, giving 100, 133
// and 166, and the last is set on the end, 200. Eleven lines are refused for 100 to 110, although
// that range holds eleven numbers. rnMove keeps the gaps: 100, 110, 150 ending at 120 become 70,
// 80, 120. Ending at 40, the first would be -10, and starting at 65250 the last would be 65300,
// above the highest line number 65279.
INSTANTIATE_TEST_SUITE_P(
    Table, PutNumbers,
    ::testing::Values(TPutCase{{10, 20, 30, 40}, rnPut, 100, 200, 0, {100, 133, 166, 200}, 0},
                      TPutCase{Ten(1), rnPut, 100, 110, 0, {100, 101, 102, 103, 104, 105, 106, 107, 108, 110}, 0},
                      TPutCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, rnPut, 100, 110, 0, {}, reZiel},
                      TPutCase{{5}, rnPut, 100, 101, 0, {100}, 0}, TPutCase{{5}, rnPut, 100, 100, 0, {}, reZiel},
                      TPutCase{{5, 6}, rnPut, 200, 100, 0, {}, reZiel},
                      TPutCase{{15, 17, 30}, rnDiff, 1000, 0, 10, {1000, 1010, 1020}, 0},
                      TPutCase{{15, 17, 30}, rnDiff, 0, 1000, 10, {980, 990, 1000}, 0},
                      TPutCase{{15, 17, 30}, rnDiff, 1000, 5, 10, {1000, 1010, 1020}, 0},
                      TPutCase{{15, 17}, rnDiff, 1000, 0, 0, {}, reZiel}, TPutCase{{15}, rnDiff, 1000, 0, 0, {1000}, 0},
                      TPutCase{{100, 110, 150}, rnMove, 500, 0, 0, {500, 510, 550}, 0},
                      TPutCase{{100, 110, 150}, rnMove, 0, 500, 0, {450, 460, 500}, 0},
                      TPutCase{{100, 110, 150}, rnMove, 500, 9999, 0, {500, 510, 550}, 0},
                      TPutCase{{100, 110, 150}, rnMove, 0, 120, 0, {70, 80, 120}, 0},
                      TPutCase{{100, 110, 150}, rnMove, 0, 40, 0, {}, reZeilNr},
                      TPutCase{{100, 110, 150}, rnMove, 65250, 0, 0, {}, reZeilNr},
                      TPutCase{{100}, rnMove, 0, 0, 0, {}, reZeilNr}, TPutCase{{100}, 7, 10, 0, 0, {}, reZiel}));

// GoogleTest builds a new fixture object for each test, so recorder and flag start clear. Within a
// test they persist, which is why loops that check the error of each call reset err first.
struct TFixture : ::testing::Test {
  TBlockErrorRecorder err;
  bool modified = false;
};

using BlockEngine = TFixture;

TEST_F(BlockEngine, SourceErrors) {
  auto prg = MakePrg({{"10 a", "20 b", "30 c"}});
  // In turn: an area that does not exist, a negative area, a start and an end that name no line,
  // and a start behind the end.
  const BlockRec bad[] = {{0, 0, 1}, {0, 0, -1}, {15, 0, 0}, {0, 25, 0}, {30, 10, 0}};
  for (const BlockRec& b : bad) {
    std::unique_ptr<TLineCollection> lc;
    err = {};
    GetPartPrg(*prg, b, TTake::Remove, lc, err, modified);
    EXPECT_EQ(lc, nullptr);
    EXPECT_EQ(err.Side, beCutError);
    EXPECT_EQ(err.Reason, reQuelle);
  }
  // Remove was asked for each time, so an early cut would show here as a missing line.
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{10, 20, 30}));
  EXPECT_FALSE(modified);
}

TEST_F(BlockEngine, EmptyAreaGivesNothingWithoutMessage) {
  TBasicProgram prg;
  std::unique_ptr<TLineCollection> lc;
  // A null result without an error is possible, so a caller has to test the collection itself and
  // not just err.Count.
  GetPartPrg(prg, BlockRec{}, TTake::Remove, lc, err, modified);
  EXPECT_EQ(lc, nullptr);
  EXPECT_EQ(err.Count, 0);
}

TEST_F(BlockEngine, CopyIsIndependentOfTheProgram) {
  auto prg = MakePrg({{"10 a", "20 b", "30 c"}});
  std::unique_ptr<TLineCollection> lc;
  // An end of 0 means up to the last line, so 20 and 30 are copied. The returned 3 matches the
  // rows of the program, not the two lines in lc.
  EXPECT_EQ(GetPartPrg(*prg, BlockRec{20, 0, 0}, TTake::Copy, lc, err, modified), 3);
  ASSERT_NE(lc, nullptr);
  EXPECT_EQ(lc->Count(), 2);
  EXPECT_EQ(lc->Limit(), 2);
  EXPECT_FALSE(modified);
  prg->Area(0)->InsLine(model::test::NewLine("20 changed"));
  EXPECT_EQ(lc->LineAt(0)->GetFullStr(), "20:B");
  // Frees the copy first and then reads the program, which would fail if the two shared their
  // lines.
  lc.reset();
  EXPECT_EQ(Texts(*prg, 0), (std::vector<std::string>{"10:A", "20:CHANGED", "30:C"}));
}

TEST_F(BlockEngine, ClipboardPointerFormAndRepeatedInsert) {
  auto prg = MakePrg({{"10 a", "20 goto 10"}});
  // Lives on the stack, so GetPartPrg must overwrite the old pointer in clip without deleting what
  // it points to.
  TLineCollection stale;
  TLineCollection* clip = &stale;
  GetPartPrg(*prg, BlockRec{}, TTake::Remove, clip, err, modified);
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(clip, &stale);
  // The collection handed out through the raw pointer belongs to the caller, and this frees it at
  // the end of the test.
  std::unique_ptr<TLineCollection> owner(clip);
  EXPECT_EQ(prg->Area(0)->Count(), 0);
  // Stay does not keep references inside the inserted lines from following them: GOTO 10 becomes
  // GOTO 100 here and GOTO 200 in the next call. The second result also shows that the first
  // insert left the collection unchanged.
  PutPartPrg(*prg, BlockRec{100, 0, 0}, TNumbering::Step, 10, TReferences::Stay, clip, err, modified);
  PutPartPrg(*prg, BlockRec{200, 0, 0}, TNumbering::Step, 10, TReferences::Stay, clip, err, modified);
  EXPECT_EQ(Texts(*prg, 0), (std::vector<std::string>{"100:A", "110:GOTO 100", "200:A", "210:GOTO 200"}));
  EXPECT_EQ(clip->Count(), 2);
  TLineCollection* none = nullptr;
  GetPartPrg(*prg, BlockRec{5, 0, 0}, TTake::Copy, none, err, modified);
  EXPECT_EQ(none, nullptr);
}

TEST_F(BlockEngine, CuttingAnAreaEmptyRemovesItUnlessItIsTheOnlyOne) {
  auto prg = MakePrg({{"10 a"}, {"20 b"}, {"30 c"}});
  std::unique_ptr<TLineCollection> lc;
  EXPECT_EQ(GetPartPrg(*prg, BlockRec{0, 0, 1}, TTake::Remove, lc, err, modified), 1 + 1 + 1);
  ASSERT_EQ(prg->Count(), 2);
  EXPECT_EQ(Numbers(*prg, 1), (std::vector<int>{30}));
  EXPECT_TRUE(modified);

  // The last area is kept even when empty, so a program still has an area 0 to insert into.
  auto only = MakePrg({{"10 a"}});
  GetPartPrg(*only, BlockRec{}, TTake::Remove, lc, err, modified);
  EXPECT_EQ(only->Count(), 1);
  EXPECT_EQ(only->Area(0)->Count(), 0);
}

TEST_F(BlockEngine, InsertIntoAMissingAreaCreatesOneOnlyWhenItGoesAhead) {
  auto prg = MakePrg({{"10 a"}});
  auto lc = std::make_unique<TLineCollection>();
  lc->InsLine(model::test::NewLine("5 x"));
  // With neither a start nor an end there is no target number, so the move is refused and must not
  // leave a new empty area behind.
  PutPartPrg(*prg, BlockRec{0, 0, 4}, TNumbering::Move, 0, TReferences::Stay, lc.get(), err, modified);
  EXPECT_EQ(prg->Count(), 1);
  // The new area is appended as index 1; the requested 4 is not kept as a position.
  PutPartPrg(*prg, BlockRec{100, 0, 4}, TNumbering::Move, 0, TReferences::Stay, lc.get(), err, modified);
  ASSERT_EQ(prg->Count(), 2);
  EXPECT_EQ(Numbers(*prg, 1), (std::vector<int>{100}));
}

TEST_F(BlockEngine, OccupiedTargetsAreRefused) {
  auto prg = MakePrg({{"10 a", "50 b", "100 c"}});
  auto lc = std::make_unique<TLineCollection>();
  lc->InsLine(model::test::NewLine("1 x"));
  lc->InsLine(model::test::NewLine("2 y"));
  // The two lines would take 50 and 51, then 49 and 50, then 9 and 10. A single occupied number is
  // enough for a refusal.
  for (BlockRec b : {BlockRec{50, 0, 0}, BlockRec{49, 0, 0}, BlockRec{0, 10, 0}}) {
    err = {};
    PutPartPrg(*prg, b, TNumbering::Move, 0, TReferences::Stay, lc.get(), err, modified);
    EXPECT_EQ(err.Reason, reZiel) << b.AnfZ;
  }
  err = {};
  PutPartPrg(*prg, BlockRec{11, 0, 0}, TNumbering::Move, 0, TReferences::Stay, lc.get(), err, modified);
  EXPECT_EQ(err.Count, 0);
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{10, 11, 12, 50, 100}));
}

TEST_F(BlockEngine, EmptyOrMissingCollectionChangesNothing) {
  auto prg = MakePrg({{"10 a"}});
  TLineCollection empty;
  // The returned 1 is the unchanged row count. An empty collection and a null pointer count as
  // nothing to do, not as errors.
  EXPECT_EQ(PutPartPrg(*prg, BlockRec{100, 0, 0}, TNumbering::Move, 0, TReferences::Stay, &empty, err, modified), 1);
  EXPECT_EQ(PutPartPrg(*prg, BlockRec{100, 0, 0}, TNumbering::Move, 0, TReferences::Stay, nullptr, err, modified), 1);
  EXPECT_EQ(err.Count, 0);
  EXPECT_FALSE(modified);
}

// Builds a request in which 0 leaves a range bound open. Merge and Diff keep their defaults, 10
// for Diff, so a test for another area sets Merge on the result.
RenDlgRec Dialog(int qAnf, int qEnd, int zAnf, int zEnd, int modus, bool copy) {
  RenDlgRec r;
  r.QAnfZ = static_cast<std::uint16_t>(qAnf);
  r.QEndZ = static_cast<std::uint16_t>(qEnd);
  r.ZAnfZ = static_cast<std::uint16_t>(zAnf);
  r.ZEndZ = static_cast<std::uint16_t>(zEnd);
  r.Modus = static_cast<std::uint16_t>(modus);
  r.Copy = copy ? 1 : 0;
  return r;
}

// Holds references from outside the range 100 to 110, one of them in a list, and one from inside
// it after THEN.
const std::vector<std::string> kRefArea = {"10 gosub 100", "20 on x goto 100,110", "100 print", "110 if a then 100"};

TEST_F(BlockEngine, MovingRewritesEveryReferenceOfTheArea) {
  auto prg = MakePrg({kRefArea, {"5 goto 100"}});
  Renum(*prg, Dialog(100, 110, 500, 0, 0, false), err, modified);
  EXPECT_EQ(err.Count, 0);
  EXPECT_EQ(Texts(*prg, 0),
            (std::vector<std::string>{"10:GOSUB 500", "20:ON X GOTO 500,510", "500:PRINT ", "510:IF A THEN 500"}));
  // Line numbers count per area, so the GOTO 100 of the second area means another line and stays.
  EXPECT_EQ(Texts(*prg, 1), (std::vector<std::string>{"5:GOTO 100"}));
  EXPECT_TRUE(modified);
}

TEST_F(BlockEngine, CopyingRewritesOnlyTheCopies) {
  auto prg = MakePrg({kRefArea});
  Renum(*prg, Dialog(100, 110, 500, 0, 0, true), err, modified);
  EXPECT_EQ(Texts(*prg, 0), (std::vector<std::string>{"10:GOSUB 100", "20:ON X GOTO 100,110", "100:PRINT ",
                                                      "110:IF A THEN 100", "500:PRINT ", "510:IF A THEN 500"}));
}

TEST_F(BlockEngine, ReferenceIntoTheRangeWithoutALineKeepsItsNumber) {
  // 105 lies between the moved lines but no line has that number, so there is no new number to
  // replace it with.
  auto prg = MakePrg({{"10 goto 105", "100 a", "110 b"}});
  Renum(*prg, Dialog(100, 110, 500, 0, 0, false), err, modified);
  EXPECT_EQ(Texts(*prg, 0), (std::vector<std::string>{"10:GOTO 105", "500:A", "510:B"}));
}

TEST_F(BlockEngine, RenumberingAWholeAreaKeepsItInPlace) {
  auto prg = MakePrg({{"1 a"}, {"10 goto 20", "20 goto 10"}, {"3 c"}});
  // Both source bounds are 0, which selects the whole area. Taking out all its lines must not
  // remove the area here, or the result would end up at another index.
  RenDlgRec d = Dialog(0, 0, 100, 0, 1, false);
  d.Merge = 1;
  Renum(*prg, d, err, modified);
  ASSERT_EQ(prg->Count(), 3);
  EXPECT_EQ(Texts(*prg, 1), (std::vector<std::string>{"100:GOTO 110", "110:GOTO 100"}));
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{1}));
}

TEST_F(BlockEngine, RefusedMoveLeavesEveryLineWhereItWas) {
  auto prg = MakePrg({{"10 goto 20", "20 a", "30 b", "40 c"}});
  const std::string before = prg->GetAt(0) + prg->GetAt(1) + prg->GetAt(2) + prg->GetAt(3);
  Renum(*prg, Dialog(20, 30, 35, 0, 0, false), err, modified);
  EXPECT_EQ(err.Side, beInsertError);
  EXPECT_EQ(err.Reason, reZiel);
  EXPECT_EQ(prg->GetAt(0) + prg->GetAt(1) + prg->GetAt(2) + prg->GetAt(3), before);
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_FALSE(modified);
}

TEST_F(BlockEngine, RenumberThatWouldPushALinePast255BytesIsRefusedWhole) {
  std::string typed = "1 on x goto 2";
  // Makes 62 references in a stored line of 130 bytes. Turning each 2 into 10000 adds 4 bytes, 248
  // in all, and 378 is beyond the limit of 255.
  for (int i = 0; i < 61; ++i) typed += ",2";
  auto prg = MakePrg({{typed, "2 a", "3 b"}});
  const std::string before(prg->Area(0)->LineAt(0)->Data());
  Renum(*prg, Dialog(2, 3, 10000, 0, 0, false), err, modified);
  EXPECT_EQ(err.Side, beInsertError);
  EXPECT_EQ(err.Reason, reZeileZuLang);
  EXPECT_EQ(Numbers(*prg, 0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(prg->Area(0)->LineAt(0)->Data(), before);
}

TEST_F(BlockEngine, LongerReferenceMakesTheLineLonger) {
  auto prg = MakePrg({{"1 goto 2", "2 a"}});
  Renum(*prg, Dialog(2, 2, 20000, 0, 0, false), err, modified);
  const std::string_view d = prg->Area(0)->LineAt(0)->Data();
  EXPECT_EQ(prg->GetAt(0), "1:GOTO 20000");
  // The third byte counts what follows it, so it has to grow with the four added digits.
  EXPECT_EQ(static_cast<std::uint8_t>(d[2]), d.size() - 3);
}

TEST(BlockErrors, Texts) {
  EXPECT_EQ(BlockErrorLine1(beCutError), "Bei der Arbeit mit dem Quellbereich ist folgender Fehler aufgetreten:");
  EXPECT_EQ(BlockErrorLine1(beInsertError), "Bei der Arbeit mit dem Zielbereich ist folgender Fehler aufgetreten:");
  // The umlauts are single DOS code page bytes, so these texts must not be turned into UTF-8.
  EXPECT_EQ(BlockErrorLine2(reQuelle), "Quellbereich ist unm\x94glich oder zu ungenau.");
  EXPECT_EQ(BlockErrorLine2(reZiel), "Zielbereich zu klein oder belegt.");
  EXPECT_EQ(BlockErrorLine2(reZeilNr), "Zeilennummer(n) ausserhalb des g\x81ltigen Bereiches.");
  // Turbo Vision centres a text line that starts with 0x03. The escape stands in a literal of its
  // own because the B and e after it are hex digits and would be read as part of it.
  EXPECT_EQ(BlockErrorBoxText(beInsertError, reZiel),
            "\x03"
            "Bei der Arbeit mit dem Zielbereich ist folgender Fehler aufgetreten:\r\r\x03"
            "Zielbereich zu klein oder belegt.");
}

TEST(RenDlg, FourteenBytesLittleEndian) {
  RenDlgRec r;
  r.QEndZ = 0x0102;
  r.ZAnfZ = 0x0304;
  r.ZEndZ = 0x0506;
  r.Merge = 7;
  r.Modus = 0x0809;
  r.Copy = 0x0A0B;
  r.Diff = 12;
  r.QAnfZ = 0x0D0E;
  const auto b = EncodeRenDlgRec(r);
  // The two-byte fields go low byte first, while Merge and Diff take one byte each; QAnfZ comes
  // last. No byte value repeats, so a swapped field or byte order would show.
  const std::array<std::uint8_t, 14> want = {2, 1, 4, 3, 6, 5, 7, 9, 8, 0x0B, 0x0A, 12, 0x0E, 0x0D};
  EXPECT_EQ(b, want);
  const RenDlgRec back = DecodeRenDlgRec(b);
  EXPECT_EQ(EncodeRenDlgRec(back), want);
  EXPECT_EQ(RenDlgRec{}.Diff, 10);
}

}  // namespace
