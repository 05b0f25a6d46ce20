// The reference check: jump targets that name no line of their merge area.
#include <gtest/gtest.h>

#include "model/keywords.h"
#include "model/reference_check.h"
#include "support/program_builders.h"

using namespace model;
using model::test::MakePrg;

namespace model {
inline void PrintTo(const TMissingTarget& t, std::ostream* os) {
  *os << t.Line << "/" << t.Merge << " " << Token(t.Keyword) << " " << t.Target;
}
}  // namespace model

namespace {

TEST(ReferenceCheck, AProgramWhoseTargetsAllExistHasNone) {
  auto prg = MakePrg(
      {{"10 GOSUB 100", "20 ON X GOTO 100,110", "30 RESTORE 110", "100 IF A THEN 10", "110 END"}, {"10 GOTO 10"}});
  EXPECT_TRUE(MissingTargets(*prg).empty());
}

TEST(ReferenceCheck, EveryMissingTargetWithItsKeywordInProgramOrder) {
  auto prg =
      MakePrg({{"10 GOSUB 100", "20 ON X GOTO 100,999,110", "30 IF A THEN 40", "40 RESTORE 50:GOTO 999", "110 END"},
               // The lines of area 0 are not this area's: 110 is missing here.
               {"5 ON Y GOSUB 5,110", "6 GOTO \"LAB\":GOTO A"}});
  const std::vector<TMissingTarget> expected = {
      {10, 0, kwGOSUB, 100},  {20, 0, kwGOTO, 100}, {20, 0, kwGOTO, 999},
      {40, 0, kwRESTORE, 50}, {40, 0, kwGOTO, 999}, {5, 1, kwGOSUB, 110},
  };
  EXPECT_EQ(MissingTargets(*prg), expected);
}

TEST(ReferenceCheck, NumbersInStringsAndAfterOtherKeywordsAreNoTargets) {
  auto prg = MakePrg({{"10 PRINT \"GOTO 50\":RUN 60:LIST 70", "20 GOTO 70000"}});
  EXPECT_TRUE(MissingTargets(*prg).empty());
}

}  // namespace
