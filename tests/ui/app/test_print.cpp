// Printing in the background: the screen goes on while the print command
// runs, the status line says so, a second print waits for the first, the
// result is told when it ends, and one that runs too long can be cancelled.
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "tv/views/status_line.h"
#include "ui/app/globals.h"
#include "ui/app/kom_config.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

class Print : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    Script().RealPrint = true;
    app->Clock = [this] { return now; };
    e = NewWindow();
    e->Prg->Area(0)->InsLine(Line("10 A=1"));
  }
  void PrintWith(const std::string& command) {
    app->Settings.Print = command;
    tv::Message(e, tv::evCommand, ui::cmPrint, nullptr);
  }
  // Time passes; the program idles as it does while waiting for keys.
  void After(std::int64_t ms) {
    now += ms;
    app->Idle();
  }
  std::string StatusRow() {
    app->Redraw();
    return drv->Text(24);
  }
  std::int64_t now = 1000;
  ui::TBasicEdit* e = nullptr;
};

TEST_F(Print, TheStatusLineSaysSoWhileThePrintRuns) {
  PrintWith("sleep 30");
  EXPECT_NE(StatusRow().find("Drucken ..."), std::string::npos) << StatusRow();
  EXPECT_TRUE(host->Boxes.empty());
  host->BoxAnswers = {tv::cmYes};
  After(60 * 1000);  // the time-out: asked, and cancelled
  app->WaitForPrints();
  EXPECT_EQ(StatusRow().find("Drucken"), std::string::npos);
}

TEST_F(Print, OneRunningPastItsTimeOutIsOfferedForCancelling) {
  PrintWith("sleep 30");
  After(59 * 1000);
  EXPECT_TRUE(host->Boxes.empty());  // not yet
  host->BoxAnswers = {tv::cmNo};
  After(1000);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("Der Druckbefehl \"sleep\" l\x84uft seit 60 Sekunden."), std::string::npos);
  EXPECT_NE(host->Boxes[0].find("Abbrechen?"), std::string::npos);
  // No: it goes on, and is offered again after another time-out.
  After(30 * 1000);
  EXPECT_EQ(host->Boxes.size(), 1u);
  host->BoxAnswers = {tv::cmYes};
  After(30 * 1000);
  ASSERT_EQ(host->Boxes.size(), 2u);
  app->WaitForPrints();
  ASSERT_EQ(host->Boxes.size(), 3u);
  EXPECT_NE(host->Boxes[2].find("Drucken fehlgeschlagen"), std::string::npos);
  EXPECT_NE(host->Boxes[2].find("\"sleep\" wurde abgebrochen"), std::string::npos) << host->Boxes[2];
}

TEST_F(Print, ASecondPrintWaitsForTheFirst) {
  PrintWith("sleep 30");
  e->Prg->Area(0)->InsLine(Line("20 B=2"));
  PrintWith("tee " + Dir() + "/second");
  EXPECT_NE(StatusRow().find("Drucken ... (+1)"), std::string::npos) << StatusRow();
  After(100);
  EXPECT_EQ(ReadFile("second"), "");  // still waiting its turn
  host->BoxAnswers = {tv::cmYes};
  After(60 * 1000);
  app->WaitForPrints();
  EXPECT_EQ(ReadFile("second"), "10:A=1\r\n20:B=2\r\n\r\n");
}

TEST_F(Print, ThePrintsEndIsToldInTheStatusLineForAWhile) {
  PrintWith("cat");
  app->WaitForPrints();
  EXPECT_TRUE(host->Boxes.empty());
  EXPECT_NE(StatusRow().find("Gedruckt"), std::string::npos) << StatusRow();
  After(6000);
  EXPECT_EQ(StatusRow().find("Gedruckt"), std::string::npos) << StatusRow();
}

TEST_F(Print, AFailureIsToldInGerman) {
  const struct {
    const char* Command;
    const char* Says;
  } cases[] = {
      {"false", "\"false\" endete mit dem Status 1"},
      {"/nonexistent/lp", "\"/nonexistent/lp\" l\x84sst sich nicht starten: Datei oder Verzeichnis nicht gefunden"},
  };
  for (const auto& c : cases) {
    host->Boxes.clear();
    PrintWith(c.Command);
    app->WaitForPrints();
    ASSERT_EQ(host->Boxes.size(), 1u) << c.Command;
    EXPECT_NE(host->Boxes[0].find(c.Says), std::string::npos) << host->Boxes[0];
  }
}

TEST_F(Print, QuittingWhileAPrintRunsAsksFirst) {
  PrintWith("sleep 30");
  host->BoxAnswers = {tv::cmNo};
  EXPECT_FALSE(app->Valid(tv::cmQuit));
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("Es wird noch gedruckt."), std::string::npos);
  host->BoxAnswers = {tv::cmYes};
  EXPECT_TRUE(app->Valid(tv::cmQuit));
}

// The program never changes the printing settings: saving its link
// settings keeps what the user put into the file meanwhile.
TEST_F(Print, SavingTheSettingsKeepsAPrintCommandChangedMeanwhile) {
  WriteFile(std::string(ui::ConfigDat), "port=1\ntimeout=10\nprint=lpr -P hof\nprinttimeout=9\n");
  app->KomTOut = 33;
  app->SaveConfig();
  const ui::TKomConfig c = ui::ReadKomConfig(std::string(ui::ConfigDat));
  EXPECT_EQ(c.TimeOut, 33);
  EXPECT_EQ(c.Print, "lpr -P hof");
  EXPECT_EQ(c.PrintTimeOut, 9u);
}

}  // namespace
}  // namespace uitest
