// Finding and replacing in the text forms of a program's lines.
#include <gtest/gtest.h>

#include "model/text_find.h"
#include "support/program_builders.h"

namespace model {
// Searches and replaces in small programs built from typed lines and compares rows, columns and
// counts with tables of cases. Rows count through all merge areas with one row for each separator,
// and columns count in the text form, line number included, not in the stored bytes. Replacing
// works on the same text but tokenizes each changed line again, so a line can be refused and then
// stays as it was. The printer sits in the namespace of TFound because googletest looks it up
// there for its failure messages.
inline void PrintTo(const TFound& f, std::ostream* os) {
  *os << f.Row << ":" << f.Column << (f.Wrapped ? " wrapped" : "");
}
}  // namespace model

using namespace model;
using model::test::MakePrg;
using model::test::Texts;

namespace {

// Rows: 0..2 area 0, 3 the separator, 4..5 area 1.
std::unique_ptr<TBasicProgram> FindProgram() {
  // Blanks in a remark are not stored, so row 2 reads 30:REM TOTALGOTO and its GOTO starts at
  // column 12, not 13.
  return MakePrg({{"10 PRINT \"Goto\";A", "20 GOTO 100", "30 REM TOTAL GOTO"}, {"100 LPRINT X", "110 FOR I=1 TO 9"}});
}

struct TFindCase {
  const char* text;
  TMatchCase matchCase;
  TMatchWhole whole;
  std::optional<int> onlyArea;
  int row, column;
  std::optional<TFound> expected;
};

constexpr TMatchCase Ign = TMatchCase::Ignore, Ex = TMatchCase::Exact;
constexpr TMatchWhole Any = TMatchWhole::Anywhere, Kw = TMatchWhole::Keywords;

// An empty area means that all merge areas are searched; otherwise the area counts from 0.
TFindOptions Opt(const char* text, TMatchCase c = Ign, TMatchWhole w = Any, std::optional<int> area = {}) {
  return TFindOptions{text, c, w, area};
}

class FindCases : public ::testing::TestWithParam<TFindCase> {};

TEST_P(FindCases, FromTheCursorDownThenOnceFromTheTop) {
  const TFindCase& c = GetParam();
  auto prg = FindProgram();
  EXPECT_EQ(FindText(*prg, Opt(c.text, c.matchCase, c.whole, c.onlyArea), c.row, c.column), c.expected) << c.text;
}

// Wrapped is set only when the search had to start again from the top. PRINT as a keyword from row
// 2 passes over LPRINT in row 4 and wraps to row 0. With area 0 chosen and the cursor in row 5,
// the match in row 0 also counts as wrapped, while area 1 with the cursor in row 0 is reached
// going down. The text 10 is found in a line number, and an empty text finds nothing.
INSTANTIATE_TEST_SUITE_P(Table, FindCases,
                         ::testing::Values(
                             // Case, in strings as anywhere else.
                             TFindCase{"goto", Ign, Any, {}, 0, 0, TFound{0, 10, false}},
                             TFindCase{"GOTO", Ex, Any, {}, 0, 0, TFound{1, 3, false}},
                             // Whole keywords: not in strings, remarks, names or longer keywords.
                             TFindCase{"goto", Ign, Kw, {}, 0, 0, TFound{1, 3, false}},
                             TFindCase{"TO", Ign, Kw, {}, 0, 0, TFound{5, 12, false}},
                             TFindCase{"TO", Ign, Any, {}, 1, 4, TFound{1, 5, false}},
                             // Wrapping once, and a match on the cursor itself.
                             TFindCase{"PRINT", Ign, Kw, {}, 2, 0, TFound{0, 3, true}},
                             TFindCase{"GOTO", Ex, Any, {}, 1, 3, TFound{1, 3, false}},
                             TFindCase{"GOTO", Ex, Any, {}, 1, 4, TFound{2, 12, false}},
                             TFindCase{"GOTO 1", Ex, Any, {}, 2, 0, TFound{1, 3, true}},
                             // One merge area only; a start outside it searches it whole.
                             TFindCase{"goto", Ign, Any, 1, 0, 0, std::nullopt},
                             TFindCase{"goto", Ign, Any, 0, 5, 0, TFound{0, 10, true}},
                             TFindCase{"X", Ign, Any, 1, 0, 0, TFound{4, 11, false}},
                             // From a separator row and below the last row.
                             TFindCase{"X", Ign, Any, {}, 3, 0, TFound{4, 11, false}},
                             TFindCase{"10", Ign, Any, {}, 9, 0, TFound{0, 0, true}},
                             TFindCase{"ZZZ", Ign, Any, {}, 0, 0, std::nullopt},
                             TFindCase{"", Ign, Any, {}, 0, 0, std::nullopt}));

TEST(Find, IgnoresTheCaseOfAccentedLetters) {
  const std::vector<TTextKind> none;
  // 8E and 84 are the capital and small A umlaut in code page 437. The match is at 4, behind the
  // number, colon and quote.
  EXPECT_EQ(TTextMatcher(Opt("\x8E"
                             "RGER"))
                .Next("10:\"\x84rger\"", none, 0),
            4u);
  EXPECT_EQ(TTextMatcher(Opt("\x8E"
                             "RGER",
                             Ex))
                .Next("10:\"\x84rger\"", none, 0),
            std::string_view::npos);
}

// changed counts lines and places counts matches: replacing a in A=1:PRINT "a" changes one line in
// two places.
struct TReplaceCase {
  std::vector<std::string> lines;
  TFindOptions options;
  const char* with;
  std::vector<std::string> after;
  int changed, places;
  std::vector<std::pair<int, TReplaceRefusal>> refused;
};

class ReplaceCases : public ::testing::TestWithParam<TReplaceCase> {};

TEST_P(ReplaceCases, ChangedLinesAreTokenizedAgainAndBadOnesListed) {
  const TReplaceCase& c = GetParam();
  auto prg = MakePrg({c.lines});
  const TReplaceResult r = ReplaceText(*prg, c.options, c.with);
  EXPECT_EQ(Texts(*prg, 0), c.after);
  EXPECT_EQ(r.Lines, c.changed);
  EXPECT_EQ(r.Places, c.places);
  // Pairs of line number and reason let one comparison check the number, order and content of the
  // refusals.
  std::vector<std::pair<int, TReplaceRefusal>> refused;
  for (const TRefusedReplace& x : r.Refused) refused.emplace_back(x.Line, x.Why);
  EXPECT_EQ(refused, c.refused);
}

// The line fits at first, with 245 bytes of body and the end mark. Replacing each X by XY makes
// the string 480 letters long, more than the length byte can express, so the line is refused and
// its matches are not counted.
const std::string LongString = "10 A$=\"" + std::string(240, 'X') + "\"";

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceCases,
    ::testing::Values(
        TReplaceCase{{"10 GOTO 100", "20 PRINT \"GOTO\"", "30 REM GOTO"},
                     Opt("goto", Ign, Kw),
                     "GOSUB",
                     {"10:GOSUB 100", "20:PRINT \"GOTO\"", "30:REM GOTO"},
                     1,
                     1,
                     {}},
        TReplaceCase{{"10 A=1:PRINT \"a\""}, Opt("a"), "b", {"10:B=1:PRINT \"b\""}, 1, 2, {}},
        TReplaceCase{{"10 PRINT \"aA\""}, Opt("a", Ex), "b", {"10:PRINT \"bA\""}, 1, 1, {}},
        // The line numbers stay; the references change.
        TReplaceCase{{"100 GOTO 100", "110 GOSUB 100"}, Opt("100"), "200", {"100:GOTO 200", "110:GOSUB 200"}, 2, 2, {}},
        // A keyword typed in place of a name becomes its code.
        TReplaceCase{{"10 X=1:PRINT X"}, Opt("PRINT", Ign, Kw), "lprint", {"10:X=1:LPRINT X"}, 1, 1, {}},
        TReplaceCase{{LongString, "20 X=1"},
                     Opt("X"),
                     "XY",
                     {"10:A$=\"" + std::string(240, 'X') + "\"", "20:XY=1"},
                     1,
                     1,
                     {{10, TReplaceRefusal::TooLong}}}));

TEST(Replace, ALineItsTextDoesNotStandForIsLeftAlone) {
  auto prg = MakePrg({{"20 A=2"}});
  // Lower case outside quotes, as read from the pocket computer: typed
  // again it would come out in capitals.
  prg->Area(0)->InsLine(
      new TBasicLine(std::string("\x00\x0A\x04"
                                 "a=1\x0D",
                                 7)));
  const TReplaceResult r = ReplaceText(*prg, Opt("="), "==");
  EXPECT_EQ(Texts(*prg, 0), (std::vector<std::string>{"10:a=1", "20:A==2"}));
  ASSERT_EQ(r.Refused.size(), 1u);
  EXPECT_EQ(r.Refused[0].Line, 10);
  EXPECT_EQ(r.Refused[0].Why, TReplaceRefusal::NotText);
}

TEST(Replace, OnlyTheChosenMergeArea) {
  // Both areas hold the same line, so only the chosen area can explain a difference afterwards.
  auto prg = MakePrg({{"10 A=1"}, {"10 A=1"}});
  EXPECT_EQ(ReplaceText(*prg, Opt("A", Ign, Any, 1), "B").Lines, 1);
  EXPECT_EQ(Texts(*prg, 0), (std::vector<std::string>{"10:A=1"}));
  EXPECT_EQ(Texts(*prg, 1), (std::vector<std::string>{"10:B=1"}));
}

}  // namespace
