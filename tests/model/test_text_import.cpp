// The text import: line ends, merge areas, skipped and refused lines, and a
// refused text giving no program.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "model/constants.h"
#include "model/program_file.h"
#include "model/text_import.h"
#include "tv/objects/collections.h"

namespace {

using namespace model;

// Imports texts given as strings or as a file and checks the program built from them or the list
// of refused lines. Each line passes an optional filter first, then the tokenizer, then goes into
// the current merge area, and each of these stages has its own reason for a refusal. A single
// refused line is enough to give no program, yet reading goes on, so later refusals are listed
// too. The result on one thread serves as the measure for runs on several.
const std::string kMerge(MergeLine);

TEST(TextImport, LinesAndMergeAreasArriveInOrder) {
  // The text mixes both line ends, an empty row, a row of blanks and a last line without a line
  // end. The lines come in descending order and must be sorted by number.
  const std::string text = "20 PRINT \"B\"\r\n10 A=1\n\n   \r\n" + kMerge + "\r\n5 END";
  TImportResult r = ImportText(text);
  ASSERT_TRUE(r.Prg);
  EXPECT_TRUE(r.Refused.empty());
  ASSERT_EQ(r.Prg->Count(), 2);
  ASSERT_EQ(r.Prg->Area(0)->Count(), 2);
  EXPECT_EQ(r.Prg->Area(0)->LineAt(0)->GetNummer(), 10);
  EXPECT_EQ(r.Prg->Area(0)->LineAt(1)->GetNummer(), 20);
  ASSERT_EQ(r.Prg->Area(1)->Count(), 1);
  // The text form puts a blank after a keyword even at the end of the line.
  EXPECT_EQ(r.Prg->Area(1)->LineAt(0)->GetFullStr(), "5:END ");
}

TEST(TextImport, LinesGoThroughInsLine) {
  // A later line of the same number replaces the earlier one; a bare number
  // removes it, as typed in the editor.
  TImportResult r = ImportText("10 A=1\n20 B=2\n10 C=3\n20\n");
  ASSERT_TRUE(r.Prg);
  ASSERT_EQ(r.Prg->Area(0)->Count(), 1);
  EXPECT_EQ(r.Prg->Area(0)->LineAt(0)->GetFullStr(), "10:C=3");
}

TEST(TextImport, RefusedLinesAreNamedAndNothingIsImported) {
  const std::string longLine = "10 \"" + std::string(300, 'A') + "\"";
  TImportResult r = ImportText("10 A=1\nPRINT\n20 B=2\r\n70000 C=3\n" + longLine + "\n30 \"a\rb\"\n");
  EXPECT_FALSE(r.Prg);
  EXPECT_FALSE(r.ReadFailed);
  const std::vector<std::pair<int, TFullDataResult>> want = {
      {2, fdNoLineNumber}, {4, fdNoLineNumber}, {5, fdTooLong}, {6, fdEndMark}};
  ASSERT_EQ(r.Refused.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r.Refused[i].TextLine, want[i].first);
    EXPECT_EQ(r.Refused[i].Reason, irLine);
    EXPECT_EQ(r.Refused[i].Line, want[i].second);
    EXPECT_EQ(ImportRefusalMessage(r.Refused[i]), FullDataMessage(want[i].second));
  }
}

TEST(TextImport, FilterConvertsOrRefusesEachLine) {
  // The filter returns the line to import, changed or not, or nothing for a refusal, with its
  // reason in why. That reason becomes the message of the refused line.
  const TImportFilter filter = [](std::string_view line, std::string* why) -> std::optional<std::string> {
    if (line.find('!') != std::string_view::npos) {
      *why = "no exclamation marks";
      return std::nullopt;
    }
    std::string s(line);
    for (char& c : s)
      if (c == 'x') c = 'y';
    return s;
  };
  TImportResult ok = ImportText("10 \"x\"\r\n", filter);
  ASSERT_TRUE(ok.Prg);
  EXPECT_EQ(ok.Prg->Area(0)->LineAt(0)->GetFullStr(), "10:\"y\"");
  TImportResult bad = ImportText("10 A=1\n20 B!\n", filter);
  EXPECT_FALSE(bad.Prg);
  ASSERT_EQ(bad.Refused.size(), 1u);
  EXPECT_EQ(bad.Refused[0].TextLine, 2);
  EXPECT_EQ(bad.Refused[0].Reason, irText);
  EXPECT_EQ(ImportRefusalMessage(bad.Refused[0]), "no exclamation marks");
}

TEST(TextImport, AFullMergeAreaRefusesOnlyNewNumbers) {
  std::string text;
  for (int i = 1; i <= tv::MaxCollectionSize; ++i) text += std::to_string(i) + " A\n";
  TImportResult full = ImportText(text + "5 B\n" + kMerge + "\n1 C\n");
  ASSERT_TRUE(full.Prg);
  EXPECT_EQ(full.Prg->Area(0)->Count(), tv::MaxCollectionSize);
  TImportResult over = ImportText(text + "16381 A\n");
  EXPECT_FALSE(over.Prg);
  ASSERT_EQ(over.Refused.size(), 1u);
  EXPECT_EQ(over.Refused[0].TextLine, tv::MaxCollectionSize + 1);
  EXPECT_EQ(over.Refused[0].Reason, irAreaFull);
  EXPECT_EQ(ImportRefusalMessage(over.Refused[0]), "merge area full (16380 lines)");
}

// A text of every kind of line, long enough to be read in several pieces:
// lines in any order, repeated numbers, numbers alone (which delete),
// lines the pocket computer cannot edit, blank rows and separators; with
// refusals, also lines without a number and lines the filter refuses.
std::string MixedText(int lines, bool refusals) {
  std::minstd_rand rng(11);
  std::string t;
  // One row in 40 draws kind 0, and one in 16 of those becomes a separator, about one in 640 rows;
  // the others fall through to the ordinary line at the end. Without refusals, kinds 4 and 5 do
  // the same.
  for (int i = 0; i < lines; ++i) {
    const auto kind = rng() % 40;
    const std::string nr = std::to_string(1 + rng() % 4000);
    if (kind == 0 && rng() % 16 == 0) {
      t += kMerge + "\r\n";
    } else if (kind == 1) {
      t += "  \n";
    } else if (kind == 2) {
      t += nr + "\n";
    } else if (kind == 3) {
      // The body takes 105 bytes, and with the end mark 106, above the largest edit limit of 79
      // for any line number.
      t += nr + " A$=\"" + std::string(100, 'x') + "\"\n";
    } else if (kind == 4 && refusals) {
      t += "PRINT " + nr + "\n";
    } else if (kind == 5 && refusals) {
      t += nr + " PRINT \"!\"\n";
    } else {
      t += nr + " IF A" + std::to_string(i % 9) + ">B THEN GOTO " + nr + "\r\n";
    }
  }
  return t;
}

void ExpectSameImport(const TImportResult& a, const TImportResult& b, unsigned threads) {
  SCOPED_TRACE(::testing::Message() << threads << " threads");
  ASSERT_EQ(a.Prg != nullptr, b.Prg != nullptr);
  if (a.Prg) {
    EXPECT_EQ(ProgramFileBytes(*a.Prg), ProgramFileBytes(*b.Prg));
  }
  // RefusedCount covers all refusals, whereas Refused keeps only the first ones, so both need
  // comparing.
  EXPECT_EQ(a.RefusedCount, b.RefusedCount);
  ASSERT_EQ(a.Refused.size(), b.Refused.size());
  for (std::size_t i = 0; i < a.Refused.size(); ++i) {
    EXPECT_EQ(a.Refused[i].TextLine, b.Refused[i].TextLine) << i;
    EXPECT_EQ(a.Refused[i].Reason, b.Refused[i].Reason) << i;
    EXPECT_EQ(a.Refused[i].Line, b.Refused[i].Line) << i;
    EXPECT_EQ(a.Refused[i].Detail, b.Refused[i].Detail) << i;
  }
  ASSERT_EQ(a.NotEditable.size(), b.NotEditable.size());
  for (std::size_t i = 0; i < a.NotEditable.size(); ++i) {
    EXPECT_EQ(a.NotEditable[i].TextLine, b.NotEditable[i].TextLine) << i;
    EXPECT_EQ(a.NotEditable[i].Stored, b.NotEditable[i].Stored) << i;
  }
}

TEST(TextImport, ALargeTextReadsTheSameOnAnyNumberOfThreads) {
  const TImportFilter filter = [](std::string_view line, std::string* why) -> std::optional<std::string> {
    if (line.find('!') == std::string_view::npos) return std::string(line);
    *why = "no exclamation marks";
    return std::nullopt;
  };
  const std::string accepted = MixedText(24000, false);
  // A full merge area first, so that new numbers are refused while the
  // pieces are put together.
  std::string refused;
  // The even numbers up to 32760 fill the first area exactly. Odd numbers from the mixed text are
  // then new and refused, even ones replace a line, and a bare even number makes room for one
  // later line. What is refused therefore depends on the order of the whole text, which must
  // survive its division among threads.
  for (int nr = 2; nr <= 2 * tv::MaxCollectionSize; nr += 2) refused += std::to_string(nr) + " A\n";
  refused += MixedText(4000, true);
  refused += "PRINT 1\nPRINT 2\n";  // refusals after the last accepted line
  const TImportResult one = ImportText(accepted, {}, 1);
  ASSERT_TRUE(one.Prg);
  EXPECT_GT(one.Prg->Count(), 1);
  EXPECT_FALSE(one.NotEditable.empty());
  const TImportResult oneRefused = ImportText(refused, filter, 1);
  ASSERT_FALSE(oneRefused.Prg);
  // Refusals of every kind, more than are kept, the last of the kept ones
  // well inside the text.
  EXPECT_GT(oneRefused.RefusedCount, KeptRefusals);
  ASSERT_EQ(oneRefused.Refused.size(), KeptRefusals);
  bool areas = false, text = false, line = false;
  for (const TRefusedLine& r : oneRefused.Refused) {
    areas = areas || r.Reason == irAreaFull;
    text = text || r.Reason == irText;
    line = line || r.Reason == irLine;
  }
  EXPECT_TRUE(areas) << "area full";
  EXPECT_TRUE(text) << "filter";
  EXPECT_TRUE(line) << "tokenizer";
  for (const unsigned threads : {2u, 3u, 8u}) {
    ExpectSameImport(one, ImportText(accepted, {}, threads), threads);
    ExpectSameImport(oneRefused, ImportText(refused, filter, threads), threads);
  }
}

TEST(TextImport, EmptyTextGivesAnEmptyProgram) {
  for (const char* text : {"", "\r\n", "\n\n  \n"}) {
    TImportResult r = ImportText(text);
    ASSERT_TRUE(r.Prg) << text;
    EXPECT_EQ(r.Prg->Count(), 1);
    EXPECT_EQ(r.Prg->GetAnzLine(), 0);
  }
}

TEST(TextImport, FilesAreReadWhole) {
  const std::string path = ::testing::TempDir() + "/textimport.ASC";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the import opens it. Binary mode keeps CR LF as written.
  std::ofstream(path, std::ios::binary) << "10 A=1\r\n";
  TImportResult r = ImportTextFile(path);
  ASSERT_TRUE(r.Prg);
  EXPECT_EQ(r.Prg->GetAnzLine(), 1);
  TImportResult missing = ImportTextFile(::testing::TempDir() + "/no-such-file.ASC");
  // A file that cannot be read sets its own flag and lists no refused line, so callers can tell it
  // from a text with bad lines.
  EXPECT_TRUE(missing.ReadFailed);
  EXPECT_FALSE(missing.Prg);
  EXPECT_TRUE(missing.Refused.empty());
}

}  // namespace
