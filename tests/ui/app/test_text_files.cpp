// Text files and the view: the "Textdateien" setting in Kobalin.kcf beside
// the link settings, exports and printouts in the chosen encoding, the view
// reaching the longest text form and marking the lines the pocket computer
// cannot edit.
#include <gtest/gtest.h>

#include "support/app_programs.h"
#include "tv/views/desktop.h"
#include "ui/app/edit_palette.h"
#include "ui/app/kom_config.h"
#include "ui/controls/app_commands.h"

namespace {

using uictl::Fill;

// Every test runs against a started program: it scripts the answers, sets off a command, an export
// or a redraw, and compares the files, the printed text or the screen cells that come out.
class TextFiles : public uitest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    Script();
  }
  // Answers the "Textdateien" dialog with the button index.
  void AnswerTextDialog(std::uint16_t button) {
    // The button is captured by value because the script runs after this function has returned.
    // The record is a 16-bit word, low byte first: index 1 is stored as 01 00. Any other dialog is
    // answered with Cancel.
    Script().Dialogs = [button](std::string_view key, void* rec) -> std::uint16_t {
      if (key != "Textdateien") return tv::cmCancel;
      auto* b = static_cast<std::uint8_t*>(rec);
      b[0] = static_cast<std::uint8_t>(button);
      b[1] = 0;
      return tv::cmOK;
    };
  }
};

TEST_F(TextFiles, TheSettingIsKeptBesideTheLinkSettings) {
  // The foreign line mine=1 must survive each rewrite and ends up behind the known keys. There is
  // no audio line here, so the rewritten file gains audio=default.
  WriteFile("Kobalin.kcf", "port=2\ntimeout=5\nmine=1\n");
  app->ReadConfig();
  AnswerTextDialog(1);
  // This change goes through the command, the later one calls ConfigTextFiles directly; both take
  // the scripted answer. Button 1 is UTF-8, button 0 is code page 437.
  tv::Message(app.get(), tv::evCommand, ui::cmTextConfig, nullptr);
  EXPECT_EQ(app->Settings.Text, model::TTextEncoding::Utf8);
  EXPECT_EQ(ReadFile("Kobalin.kcf"), "# Kobalin link settings\nport=2\ntimeout=5\naudio=default\ntext=utf8\nmine=1\n");
  const ui::TKomConfig c = ui::ReadKomConfig("Kobalin.kcf");
  EXPECT_EQ(c.Port, 2);
  EXPECT_EQ(c.Text, model::TTextEncoding::Utf8);
  // Leaving the program writes nothing new: the setting is what it holds.
  app->SaveConfig();
  EXPECT_EQ(ReadFile("Kobalin.kcf"), "# Kobalin link settings\nport=2\ntimeout=5\naudio=default\ntext=utf8\nmine=1\n");
  AnswerTextDialog(0);
  app->ConfigTextFiles();
  // Code page 437 is stored as no text line at all, because a file without one is read back as
  // that encoding.
  EXPECT_EQ(ReadFile("Kobalin.kcf"), "# Kobalin link settings\nport=2\ntimeout=5\naudio=default\nmine=1\n");
  EXPECT_EQ(ui::ReadKomConfig("Kobalin.kcf").Text, model::TTextEncoding::Cp437);
}

TEST_F(TextFiles, AMissingOrDamagedSettingIsCodePage437) {
  struct {
    const char* text;
    model::TTextEncoding enc;
    std::uint8_t port;
  } cases[] = {
      {"", model::TTextEncoding::Cp437, 1},
      {"port=3\ntimeout=9\ntext=latin1\n", model::TTextEncoding::Cp437, 3},  // only the value falls back
      {"port=3\ntimeout=9\n", model::TTextEncoding::Cp437, 3},
      {"port=3\ntimeout=9\n text = utf8 \r\n", model::TTextEncoding::Utf8, 3},
  };
  // Each row overwrites the same file. The empty file gives port 1; text=latin1 loses only the
  // encoding and keeps port 3; blanks around key and value and a carriage return at the end do not
  // matter.
  for (const auto& c : cases) {
    WriteFile("Kobalin.kcf", c.text);
    const ui::TKomConfig k = ui::ReadKomConfig("Kobalin.kcf");
    EXPECT_EQ(k.Text, c.enc) << c.text;
    EXPECT_EQ(k.Port, c.port) << c.text;
  }
}

TEST_F(TextFiles, ExportAndPrintoutUseTheChosenEncoding) {
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 A=\xE3*2", "20 A$=\"\x06\""}});
  // Bytes E3 and 06 are pi and the spade in code page 437; in UTF-8 they become CF 80 and E2 99
  // A0. Both forms put a colon after the line number and close with an empty line.
  const std::string cp437 = "10:A=\xE3*2\r\n20:A$=\"\x06\"\r\n\r\n";
  const std::string utf8 = "10:A=\xCF\x80*2\r\n20:A$=\"\xE2\x99\xA0\"\r\n\r\n";
  for (auto [enc, want] :
       {std::pair{model::TTextEncoding::Cp437, cp437}, std::pair{model::TTextEncoding::Utf8, utf8}}) {
    app->Settings.Text = enc;
    // Both passes save under one name, so the second meets the file the first left behind. The
    // answers must be queued before SaveAsASCII asks for them.
    host->FileAnswers.push_back({tv::cmOK, Dir() + "/E.ASC"});
    host->BoxAnswers.push_back(tv::cmYes);  // overwrite the second time
    e->SaveAsASCII();
    EXPECT_EQ(ReadFile("E.ASC"), want);
    e->PrintBasicPrg();
    // Calling back() on an empty list is undefined, so the test stops here if nothing was printed.
    ASSERT_FALSE(host->Printed.empty());
    EXPECT_EQ(host->Printed.back(), want);
  }
}

TEST_F(TextFiles, TheViewReachesTheLongestTextForm) {
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 A=1"}});
  e->RowsChanged(e->Prg->GetAnzLine());
  // A short program does not narrow the view: "10 A=1" has 6 columns, yet the limit is RowWidth.
  EXPECT_EQ(e->Limit.X, ui::RowWidth);
  std::string typed = "20 ";
  // Each "p.1:" is four characters typed but eight columns as text, so 163 typed characters become
  // 3 + 40 * 8 = 323 columns. The limit has to come from the text form.
  for (int i = 0; i < 40; ++i) typed += "p.1:";
  e->Prg->Area(0)->InsLine(uitest::Line(typed));
  e->RowsChanged(e->Prg->GetAnzLine());
  const int width = static_cast<int>(e->Prg->GetAt(1).size());
  ASSERT_EQ(width, 3 + 40 * 8);
  EXPECT_EQ(e->Limit.X, width);
  tv::TEvent ev = tv::TEvent::Key(tv::kbEnd);
  e->SetCursor(0, 1);
  e->HandleEvent(ev);
  EXPECT_EQ(e->Delta.X, width - e->Size.X);
  e->DrawView();
  Pump();
  const tv::TPoint row = e->MakeGlobal({0, 1});
  // The view's part is cut out of the screen row; its last cell must show the colon that ends the
  // line.
  EXPECT_EQ(drv->Text(row.Y).substr(static_cast<std::size_t>(row.X), static_cast<std::size_t>(e->Size.X)).back(), ':');
}

TEST_F(TextFiles, LinesThePocketComputerCannotEditHaveTheirOwnColour) {
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 A=1", "20 B=2"}});
  // Number 120 puts the line behind 10 and 20, as row 2. Its typed form is 5 + 83 = 88 characters
  // long.
  e->Prg->Area(0)->InsLine(uitest::Line("120 \"" + std::string(83, 'x')));
  e->RowsChanged(e->Prg->GetAnzLine());
  e->DrawView();
  Pump();
  const tv::TPoint first = e->MakeGlobal({0, 0});
  const auto attr = [&](int row) { return drv->Cell(first.X, first.Y + row).Attr; };
  // The line number carries the mark: in the line-number colour on
  // editable lines, in a colour of its own on the others.
  const std::uint8_t lineNumber = e->GetColor(std::uint8_t{3});
  const std::uint8_t notEditable = e->GetColor(static_cast<std::uint8_t>(ui::NotEditableColour));
  EXPECT_EQ(attr(0), lineNumber);
  EXPECT_EQ(attr(1), lineNumber);
  EXPECT_EQ(attr(2), notEditable);
  // Without these two comparisons a palette with one colour for everything would pass.
  EXPECT_NE(notEditable, lineNumber);
  EXPECT_NE(notEditable, e->GetColor(std::uint8_t{1}));
  EXPECT_FALSE(e->RowEditable(2));
  EXPECT_TRUE(e->RowEditable(0));
}

}  // namespace
