// The box of a refused text import: the file, every refused line with its
// number and German reason.
#include <gtest/gtest.h>

#include "model/text_import.h"
#include "ui/app/import_messages.h"

namespace {

using namespace ui;

// Checks the German wording for refused text imports, with no window or host involved. ImportText
// supplies the refused lines and their full count, and ImportRefusedRows turns them into rows by
// way of one text per reason.
TEST(TextImportBox, NamesTheFileAndTheLines) {
  model::TImportResult r = model::ImportText("10 A=1\nPRINT\n20 B=2\n70000 C=3\n");
  ASSERT_FALSE(r.Prg);
  EXPECT_EQ(ImportRefusedHeading("X.ASC"), "\x03X.ASC wurde nicht importiert:");
  EXPECT_EQ(ImportRefusedRows(r.Refused, r.RefusedCount), (std::vector<std::string>{
                                              "Zeile 2: keine g\x81ltige Zeilennummer (1 bis 65279)",
                                              "Zeile 4: keine g\x81ltige Zeilennummer (1 bis 65279)",
                                          }));
  EXPECT_EQ(ImportRefusedFooting(),
            "\x03"
            "Es wurde nichts importiert.");
}

TEST(TextImportBox, EveryReasonHasAGermanText) {
  // For irLine the second code picks the wording, and irText passes its own text through; the last
  // two reasons have fixed texts.
  const std::vector<std::pair<model::TRefusedLine, std::string>> cases = {
      {{1, model::irLine, model::fdTooLong, ""}, "Zeile zu lang (mehr als 255 Bytes)"},
      {{1, model::irLine, model::fdEndMark, ""}, "enth\x84lt das Zeichen $0D"},
      {{1, model::irText, model::fdOk, "kein Text"}, "kein Text"},
      {{1, model::irTooManyAreas, model::fdOk, ""}, "zu viele MERGE-Bereiche"},
      {{1, model::irAreaFull, model::fdOk, ""}, "MERGE-Bereich voll"},
  };
  for (const auto& [r, want] : cases) EXPECT_EQ(ImportRefusalText(r), want);
}

TEST(TextImportBox, EveryKeptRefusedLineHasItsRowAndTheRestAreCounted) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "X\n";
  model::TImportResult r = model::ImportText(text);
  ASSERT_EQ(r.Refused.size(), model::KeptRefusals);
  const std::vector<std::string> rows = ImportRefusedRows(r.Refused, r.RefusedCount);
  // One row more than the kept refusals, for the closing count. With 300 bad lines and 100 kept,
  // that row reports the other 200.
  ASSERT_EQ(rows.size(), model::KeptRefusals + 1);
  EXPECT_EQ(rows[0].rfind("Zeile 1: ", 0), 0u);
  EXPECT_EQ(rows[99].rfind("Zeile 100: ", 0), 0u);
  EXPECT_EQ(rows[100], "und 200 weitere Zeilen");
}

}  // namespace
