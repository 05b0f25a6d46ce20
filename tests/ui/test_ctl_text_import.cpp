// The text import: lines and merge areas in, refused lines listed with their
// numbers, nothing imported from a refused file.
#include <gtest/gtest.h>

#include "model/basicline.h"
#include "model/constants.h"
#include "ui/text_import.h"

namespace {

using namespace ui;

TEST(TextImport, LinesAndMergeAreasArriveInOrder) {
  // Mixes both line endings and a blank line, with numbers out of order, so that parsing depends
  // on none of these.
  const std::string text = "20 PRINT \"B\"\r\n10 A=1\n\n" + std::string(model::MergeLine) + "\n5 END\n";
  TImportResult r = ImportAscText(text);
  ASSERT_TRUE(r.Prg);
  EXPECT_TRUE(r.Refused.empty());
  ASSERT_EQ(r.Prg->Count(), 2);
  ASSERT_EQ(r.Prg->Area(0)->Count(), 2);
  EXPECT_EQ(r.Prg->Area(0)->LineAt(0)->GetNummer(), 10);
  EXPECT_EQ(r.Prg->Area(1)->LineAt(0)->GetNummer(), 5);
  // One more than the three numbered lines, which fits the merge line being counted too.
  EXPECT_EQ(r.Prg->GetAnzLine(), 4);
}

TEST(TextImport, RefusedFileImportsNothingAndNamesTheLines) {
  // The second line has no number and 70000 is too large. The two good lines do not rescue the
  // import, and TextLine counts text lines from 1, not BASIC numbers.
  TImportResult r = ImportAscText("10 A=1\nPRINT\n20 B=2\n70000 C=3\n");
  EXPECT_FALSE(r.Prg);
  ASSERT_EQ(r.Refused.size(), 2u);
  EXPECT_EQ(r.Refused[0].TextLine, 2);
  EXPECT_EQ(r.Refused[1].TextLine, 4);
  const std::string box = ImportRefusedText("X.ASC", r.Refused);
  EXPECT_NE(box.find("X.ASC"), std::string::npos);
  EXPECT_NE(box.find("Zeile 2:"), std::string::npos);
  EXPECT_NE(box.find("Zeile 4:"), std::string::npos);
  EXPECT_NE(box.find("nichts importiert"), std::string::npos);
}

TEST(TextImport, LongListsAreCutWithACount) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "X\n";
  TImportResult r = ImportAscText(text);
  ASSERT_EQ(r.Refused.size(), 8u);
  const std::string box = ImportRefusedText("Y.ASC", r.Refused);
  // Five of the eight refusals are listed, and the remaining 8 - 5 = 3 appear only as a count.
  EXPECT_NE(box.find("Zeile 5:"), std::string::npos);
  EXPECT_EQ(box.find("Zeile 6:"), std::string::npos);
  EXPECT_NE(box.find("und 3 weitere"), std::string::npos);
}

TEST(TextImport, UnreadableFileIsTold) {
  TImportResult r = ImportAscFile(::testing::TempDir() + "/no-such-file.ASC");
  EXPECT_TRUE(r.ReadFailed);
  EXPECT_FALSE(r.Prg);
}

TEST(TextImport, EmptyTextGivesAnEmptyProgram) {
  TImportResult r = ImportAscText("");
  // Empty text still yields a program object, unlike a refused or unreadable file, which leaves
  // Prg null.
  ASSERT_TRUE(r.Prg);
  EXPECT_EQ(r.Prg->GetAnzLine(), 0);
}

}  // namespace
