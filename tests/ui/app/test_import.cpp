// The text import command: a new window with the program, or a box that
// lists the refused lines and no window.
#include <gtest/gtest.h>

#include "support/app_programs.h"
#include "tv/views/desktop.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;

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
  tv::Message(app.get(), tv::evCommand, ui::cmImport, nullptr);
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Rows(*w->Editor), Texts({"10 PRINT \"A\"", "20 GOTO 10"}));
  EXPECT_EQ(w->Editor->Limit.Y, 2);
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
}

TEST_F(Import, MissingFileIsTold) {
  Choose("NONE.ASC");
  app->ImportFile();
  EXPECT_EQ(ActiveWindow(), nullptr);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("NONE.ASC"), std::string::npos);
}

}  // namespace
