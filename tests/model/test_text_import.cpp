// The text import: line ends, merge areas, skipped and refused lines, and a
// refused text giving no program.
#include <gtest/gtest.h>

#include <fstream>

#include "model/constants.h"
#include "model/text_import.h"
#include "tv/objects/collections.h"

namespace {

using namespace model;

const std::string kMerge(MergeLine);

TEST(TextImport, LinesAndMergeAreasArriveInOrder) {
  const std::string text = "20 PRINT \"B\"\r\n10 A=1\n\n   \r\n" + kMerge + "\r\n5 END";
  TImportResult r = ImportText(text);
  ASSERT_TRUE(r.Prg);
  EXPECT_TRUE(r.Refused.empty());
  ASSERT_EQ(r.Prg->Count(), 2);
  ASSERT_EQ(r.Prg->Area(0)->Count(), 2);
  EXPECT_EQ(r.Prg->Area(0)->LineAt(0)->GetNummer(), 10);
  EXPECT_EQ(r.Prg->Area(0)->LineAt(1)->GetNummer(), 20);
  ASSERT_EQ(r.Prg->Area(1)->Count(), 1);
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
  std::ofstream(path, std::ios::binary) << "10 A=1\r\n";
  TImportResult r = ImportTextFile(path);
  ASSERT_TRUE(r.Prg);
  EXPECT_EQ(r.Prg->GetAnzLine(), 1);
  TImportResult missing = ImportTextFile(::testing::TempDir() + "/no-such-file.ASC");
  EXPECT_TRUE(missing.ReadFailed);
  EXPECT_FALSE(missing.Prg);
  EXPECT_TRUE(missing.Refused.empty());
}

}  // namespace
