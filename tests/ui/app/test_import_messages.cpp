// The message box of a refused text import: the file, the refused lines with
// their numbers and German reasons, a long list cut with a count.
#include <gtest/gtest.h>

#include "model/text_import.h"
#include "ui/app/import_messages.h"

namespace {

using namespace ui;

TEST(TextImportBox, NamesTheFileAndTheLines) {
  model::TImportResult r = model::ImportText("10 A=1\nPRINT\n20 B=2\n70000 C=3\n");
  ASSERT_FALSE(r.Prg);
  const std::string box = ImportRefusedText("X.ASC", r.Refused);
  EXPECT_EQ(box,
            "\x03X.ASC wurde nicht importiert:\r"
            "Zeile 2: keine g\x81ltige Zeilennummer (1 bis 65279)\r"
            "Zeile 4: keine g\x81ltige Zeilennummer (1 bis 65279)\r"
            "\x03"
            "Es wurde nichts importiert.");
}

TEST(TextImportBox, EveryReasonHasAGermanText) {
  const std::vector<std::pair<model::TRefusedLine, std::string>> cases = {
      {{1, model::irLine, model::fdTooLong, ""}, "Zeile zu lang (mehr als 255 Bytes)"},
      {{1, model::irLine, model::fdEndMark, ""}, "enth\x84lt das Zeichen $0D"},
      {{1, model::irText, model::fdOk, "kein Text"}, "kein Text"},
      {{1, model::irTooManyAreas, model::fdOk, ""}, "zu viele MERGE-Bereiche"},
      {{1, model::irAreaFull, model::fdOk, ""}, "MERGE-Bereich voll"},
  };
  for (const auto& [r, want] : cases) EXPECT_EQ(ImportRefusalText(r), want);
}

TEST(TextImportBox, LongListsAreCutWithACount) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "X\n";
  model::TImportResult r = model::ImportText(text);
  ASSERT_EQ(r.Refused.size(), 8u);
  const std::string box = ImportRefusedText("Y.ASC", r.Refused);
  EXPECT_NE(box.find("Zeile 5:"), std::string::npos);
  EXPECT_EQ(box.find("Zeile 6:"), std::string::npos);
  EXPECT_NE(box.find("und 3 weitere"), std::string::npos);
}

}  // namespace
