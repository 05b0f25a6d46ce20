// Help on F1 for what has the focus, with the keys read from the tables
// the program acts on; the hint on the empty desktop.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/app_programs.h"
#include "tv/views/desktop.h"
#include "tv/views/menu_bar.h"
#include "tv/views/status_line.h"
#include "ui/app/help_text.h"
#include "ui/app/line_list_window.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;

class Help : public uitest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    Script();  // help texts are recorded, real dialogs run
  }
  // F1, then the keys given (to close what is open), through the loop.
  void F1(std::initializer_list<std::uint16_t> after = {}) {
    drv->InjectKey(tv::kbF1);
    for (std::uint16_t k : after) drv->InjectKey(k);
    Pump();
  }
  const ui::THelpText& Last() const { return host->Helps.back(); }
  bool Shows(const std::string& s) const {
    const auto& l = Last().Lines;
    return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.find(s) != std::string::npos; });
  }
};

TEST_F(Help, WithoutAWindowTheOverviewAndTheDesktopHint) {
  const std::string hint =
      "F3 \x94"
      "ffnet ein Programm, Alt-S die Verbindung";
  app->Redraw();
  bool onDesktop = false;
  for (int y = 1; y < 24; ++y) onDesktop = onDesktop || drv->Text(y).find(hint) != std::string::npos;
  EXPECT_TRUE(onDesktop);
  F1();
  ASSERT_EQ(host->Helps.size(), 1u);
  EXPECT_EQ(Last().Title,
            "Hilfe: \x9A"
            "berblick");
  EXPECT_TRUE(Shows(hint));
  // Every visible key of the status line and every menu item.
  for (const tv::TStatusItem& it : *app->StatusLine->Items()) {
    if (!it.Text.empty()) {
      EXPECT_TRUE(Shows(ui::PlainName(it.Text.substr(it.Text.rfind('~') + 1)))) << it.Text;
    }
  }
  for (const auto& top : app->MenuBar->Menu->Items) {
    for (const auto& it : top->SubMenu->Items) {
      if (!it->IsLine()) {
        EXPECT_TRUE(Shows(ui::PlainName(it->Name))) << it->Name;
      }
    }
  }
  // A window covers the hint.
  NewWindow();
  app->Redraw();
  for (int y = 1; y < 24; ++y) EXPECT_EQ(drv->Text(y).find(hint), std::string::npos);
}

TEST_F(Help, InTheProgramViewItsKeysFromTheTablesItActsOn) {
  NewWindow();
  F1();
  ASSERT_EQ(host->Helps.size(), 1u);
  EXPECT_EQ(Last().Title, "Hilfe: Programmfenster");
  for (const auto& k : ui::TBasicEdit::CommandKeys()) EXPECT_TRUE(Shows(k.Name)) << k.Name;
  for (const auto& k : ui::TBasicEdit::MoveKeys()) EXPECT_TRUE(Shows(std::string(k.Name) + " ")) << k.Name;
  for (const auto& k : ui::TBasicEdit::MarkKeys()) EXPECT_TRUE(Shows(k.Help)) << k.Name;
  EXPECT_TRUE(
      Shows("Ctrl-Z                R\x81"
            "ckg\x84ngig"));
  // The menu command chosen with the mouse or a key does the same.
  tv::Message(app.get(), tv::evCommand, ui::cmHelp, nullptr);
  EXPECT_EQ(host->Helps.size(), 2u);
  EXPECT_EQ(Last().Title, "Hilfe: Programmfenster");
}

TEST_F(Help, InTheMenusTheTopicOfTheItemUnderTheCursor) {
  NewWindow();
  // Bearbeiten: Rückgängig, Wiederholen, Neue Zeile, Zeile editieren, Zeile
  // löschen, Ausschneiden.
  drv->InjectKey(tv::kbAltB);
  for (int i = 0; i < 5; ++i) drv->InjectKey(tv::kbDown);
  F1({tv::kbEsc, tv::kbEsc});
  ASSERT_EQ(host->Helps.size(), 1u);
  EXPECT_EQ(Last().Title, "Hilfe: Blockbefehle");
  EXPECT_TRUE(Shows("Ctrl-X Shift-Del"));
  drv->InjectKey(tv::kbAltS);
  F1({tv::kbEsc, tv::kbEsc});
  ASSERT_EQ(host->Helps.size(), 2u);
  EXPECT_EQ(Last().Title, "Hilfe: Verbindung zum SHARP");
  EXPECT_TRUE(
      Shows("Verbindung \x94"
            "ffnen"));
  EXPECT_TRUE(Shows("SHARP.MEM"));
}

TEST_F(Help, InADialogTheDialogAndWhatItBelongsTo) {
  ui::TBasicEdit* e = NewWindow();
  drv->InjectKey(tv::kbF1);
  drv->InjectKey(tv::kbEsc);
  e->Renum();
  ASSERT_EQ(host->Helps.size(), 1u);
  EXPECT_EQ(Last().Title, "Hilfe: Dialog");
  EXPECT_TRUE(Shows("Quellbereich"));
  EXPECT_TRUE(Shows("Ein Block sind die Zeilen"));
  drv->InjectKey(tv::kbF1);
  drv->InjectKey(tv::kbEsc);
  app->ConfigKommunikation();
  EXPECT_TRUE(Shows("Zeitfaktor"));
  EXPECT_TRUE(Shows("SHARP.MEM"));
  drv->InjectKey(tv::kbF1);
  drv->InjectKey(tv::kbEsc);
  app->MessageBox("Test", ui::bkInformation, ui::bbOK);
  EXPECT_TRUE(Shows("Meldung"));
  EXPECT_EQ(host->Helps.size(), 3u);
}

TEST_F(Help, InTheListOfAReferenceCheck) {
  ui::TBasicEdit* e = NewWindow();
  Fill(*e, {{"10 GOTO 99"}});
  tv::Message(e, tv::evCommand, ui::cmCheckRefs, nullptr);
  ASSERT_NE(dynamic_cast<ui::TLineListWindow*>(app->DeskTop->Current), nullptr);
  F1();
  EXPECT_EQ(Last().Title, "Hilfe: Liste");
  EXPECT_TRUE(Shows("Alt-F3"));
}

TEST_F(Help, TheHelpWindowShowsTheTextAndEscClosesIt) {
  NewWindow();
  ui::SetDialogHost(app.get());
  app->ShowHelpNow();  // no input: drawn, then left as the input runs out
  bool title = false, key = false;
  for (int y = 0; y < 25; ++y) {
    title = title || drv->Text(y).find("Hilfe: Programmfenster") != std::string::npos;
    key = key || drv->Text(y).find("Ctrl-Y") != std::string::npos;
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(key);
  drv->InjectKey(tv::kbEsc);
  app->ShowHelpNow();
  EXPECT_EQ(drv->Pending(), 0u);
  EXPECT_EQ(app->DeskTop->SubViewCount(), 2);  // the background and the window
  ui::SetDialogHost(host.get());
}

}  // namespace
