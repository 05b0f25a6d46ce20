// The text import command: a new window with the program, or a box that
// lists the refused lines and no window.
#include <gtest/gtest.h>

#include "support/app_programs.h"
#include "tv/views/desktop.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;

// Imports text files through the file dialog and checks that the outcome is either a new program
// window or a box with no window. A test writes the file, queues its name with Choose and then
// starts the import, by command or by calling ImportFile. Imported lines are read from the active
// window; refusals are read from the host's Boxes and Lists.
class Import : public uitest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
  }
  void Choose(const std::string& name) { Script().FileAnswers.push_back({tv::cmFileOpen, name}); }
};

TEST_F(Import, TextFileBecomesANewModifiedProgramWindow) {
  WriteFile("PRG.ASC", "10 PRINT \"A\"\r\n20 GOTO 10\r\n");
  Choose("PRG.ASC");
  // Sent as a command, so the way from the menu to ImportFile is covered too; the tests below call
  // it directly.
  tv::Message(app.get(), tv::evCommand, ui::cmImport, nullptr);
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Rows(*w->Editor), Texts({"10 PRINT \"A\"", "20 GOTO 10"}));
  EXPECT_EQ(w->Editor->Limit.Y, 2);
  // The program exists nowhere as a program file yet, so the window must count as unsaved.
  EXPECT_TRUE(w->Editor->Modified);
  EXPECT_EQ(host->FileProposals.back(), "*.ASC");
}

TEST_F(Import, RefusedLinesAreListedAndNothingIsImported) {
  WriteFile("BAD.ASC", "10 A=1\nHALLO\n20 B=2\n");
  Choose("BAD.ASC");
  app->ImportFile();
  EXPECT_EQ(ActiveWindow(), nullptr);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("BAD.ASC"), std::string::npos);
  EXPECT_NE(host->Boxes[0].find("Zeile 2:"), std::string::npos);
  ASSERT_EQ(host->Lists.size(), 1u);
  EXPECT_EQ(host->Lists[0], (std::vector<std::string>{"Zeile 2: keine g\x81ltige Zeilennummer (1 bis 65279)"}));
}

TEST_F(Import, EveryRefusedLineIsListed) {
  std::string text;
  // Odd rows are bad, which makes 20 refusals from row 1 to row 39.
  for (int i = 1; i <= 40; ++i) text += i % 2 ? "BAD\n" : std::to_string(i) + " A=1\n";
  WriteFile("MANY.ASC", text);
  Choose("MANY.ASC");
  app->ImportFile();
  ASSERT_EQ(host->Lists.size(), 1u);
  ASSERT_EQ(host->Lists[0].size(), 20u);
  // rfind with start 0 can match at the beginning alone, so this tests for a prefix.
  EXPECT_EQ(host->Lists[0].back().rfind("Zeile 39: ", 0), 0u);
}

TEST_F(Import, Utf8IsFoundAndTheSignsAreStored) {
  WriteFile("U.ASC", "10 A$=\"\xE2\x99\xA5\":B=\xCF\x80\r\n");
  Choose("U.ASC");
  app->ImportFile();
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  // The stored line is the number 10 in two bytes, the length 0x0B for the 11 bytes after it, the
  // text and the end mark 0x0D. The heart becomes F6 and pi FB, one byte each instead of their
  // UTF-8 sequences. The size 14 is needed because of the leading zero byte, and the split keeps
  // the A out of the hex escape.
  EXPECT_EQ(w->Editor->Prg->Area(0)->LineAt(0)->Data(), std::string("\x00\x0A\x0B"
                                                                    "A$=\"\xF6\":B=\xFB\x0D",
                                                                    14));
  EXPECT_TRUE(host->Boxes.empty());
}

TEST_F(Import, LinesThePocketComputerCannotEditAreListedAfterTheImport) {
  std::string text;
  // 83 characters and two quotes make 85 bytes, above the limit of 77 for editing.
  for (int nr = 100; nr < 107; ++nr) text += std::to_string(nr) + " \"" + std::string(83, 'x') + "\n";
  WriteFile("L.ASC", text + "200 A=1\n");
  Choose("L.ASC");
  app->ImportFile();
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Editor->Prg->Area(0)->Count(), 8);
  ASSERT_EQ(host->Boxes.size(), 1u);
  // The box names five lines and counts the others: 7 - 5 = 2.
  EXPECT_EQ(host->Boxes[0],
            "\x03L.ASC: 7 Zeilen zu lang zum Bearbeiten im SHARP:\r"
            "Zeile 100: 85 Bytes, h\x94"
            "chstens 77\rZeile 101: 85 Bytes, h\x94"
            "chstens 77\r"
            "Zeile 102: 85 Bytes, h\x94"
            "chstens 77\rZeile 103: 85 Bytes, h\x94"
            "chstens 77\r"
            "Zeile 104: 85 Bytes, h\x94"
            "chstens 77\rund 2 weitere\r"
            "\x03Sie sind importiert und laufen im SHARP.");
}

TEST_F(Import, MissingFileIsTold) {
  Choose("NONE.ASC");
  app->ImportFile();
  EXPECT_EQ(ActiveWindow(), nullptr);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("NONE.ASC"), std::string::npos);
}

}  // namespace
