// Message boxes: text formatting, layout and the button results.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"
#include "support/views_fixture.h"
#include "tv/dialogs/message_box.h"
#include "tv/dialogs/message_list.h"

namespace tvtest {
namespace {

struct TFormatCase {
  const char* Msg;
  std::vector<std::string> Params;
  const char* Expected;
};

class FormatStrTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatStrTest, FillsParametersInOrder) {
  EXPECT_EQ(FormatStr(GetParam().Msg, GetParam().Params), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatStrTest,
                         ::testing::Values(TFormatCase{"Datei %s fehlt", {"A.SBS"}, "Datei A.SBS fehlt"},
                                           TFormatCase{"%s nach %s", {"A", "B"}, "A nach B"},
                                           TFormatCase{"%s und %s", {"A"}, "A und "},
                                           TFormatCase{"100%% %s", {"x"}, "100% x"},
                                           TFormatCase{"kein Parameter", {"x"}, "kein Parameter"},
                                           TFormatCase{"Ende %", {}, "Ende %"}));

// Column of the first occurrence of text in row y of the last snapshot.
int FindIn(const std::vector<std::string>& rows, int y, const std::string& text) {
  auto p = rows[static_cast<std::size_t>(y)].find(text);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

std::uint8_t CharAtSnap(const std::vector<std::string>& rows, int x, int y) {
  return static_cast<std::uint8_t>(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
}

TEST_F(ViewsTest, MessageBoxLayout) {
  Make();
  MessageBox(
      "\x03"
      "Mitte\r\nlinks %s",
      {"A.SBS"}, mfConfirmation | mfYesButton | mfNoButton | mfCancelButton);
  ASSERT_FALSE(app->Snaps.empty());
  const auto& rows = app->Snaps.front();
  // 40 x 9 centred on the 80 x 23 desktop: columns 20..59, rows 8..16.
  EXPECT_EQ(CharAtSnap(rows, 20, 8), 0xC9);
  EXPECT_GE(FindIn(rows, 8, " Confirm "), 20);
  // The text area is columns 23..57; "Mitte" centred in it, the next line at its left.
  EXPECT_EQ(FindIn(rows, 10, "Mitte"), 23 + (35 - 5) / 2);
  EXPECT_EQ(FindIn(rows, 11, "links A.SBS"), 23);
  // Three buttons on the row three above the bottom, in order.
  int yes = FindIn(rows, 14, "Yes"), no = FindIn(rows, 14, "No"), cancel = FindIn(rows, 14, "Cancel");
  EXPECT_GT(yes, 20);
  EXPECT_GT(no, yes);
  EXPECT_GT(cancel, no);
}

struct TAnswerCase {
  std::uint16_t Key;
  std::uint8_t Char;
  std::uint16_t Expected;
};

class MessageBoxAnswer : public ViewsTest, public ::testing::WithParamInterface<TAnswerCase> {};

TEST_P(MessageBoxAnswer, KeysChooseTheButtons) {
  Make();
  if (GetParam().Char)
    drv->InjectChar(GetParam().Char);
  else
    drv->InjectKey(GetParam().Key);
  EXPECT_EQ(MessageBox("Sichern?", {}, mfConfirmation | mfYesNoCancel), GetParam().Expected);
  EXPECT_EQ(app->DeskTop->SubViewCount(), 1);  // the box is gone again
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxAnswer,
                         ::testing::Values(TAnswerCase{kbEnter, 0, cmYes},  // the first button is the default
                                           TAnswerCase{kbEsc, 0, cmCancel}, TAnswerCase{0, 'n', cmNo},
                                           TAnswerCase{kbAltY, 0, cmYes},
                                           TAnswerCase{kbNoKey, 0, cmCancel}));  // no input at all

TEST_F(ViewsTest, MessageBoxButtonsAnswerTheMouse) {
  Make();
  // The OK button of an OK/Cancel box in a rectangle of our own.
  drv->InjectMouseDown(16, 10);
  drv->InjectMouseUp(16, 10);
  EXPECT_EQ(MessageBoxRect(TRect(5, 3, 45, 12), "Fehler", {}, mfError | mfOKCancel), cmOK);
}

TEST_F(ViewsTest, MessageBoxInRectShowsItsTitle) {
  Make();
  MessageBoxRect(TRect(5, 3, 45, 12), "x", {}, mfError | mfOKButton);
  ASSERT_FALSE(app->Snaps.empty());
  EXPECT_GE(FindIn(app->Snaps.front(), 4, " Error "), 5);
  // One button, centred: columns 5 + 15 .. 5 + 25 of the screen.
  int ok = FindIn(app->Snaps.front(), 10, "OK");
  EXPECT_GE(ok, 20);
  EXPECT_LT(ok, 30);
}

TEST_F(ViewsTest, MessageBoxTitlesByKind) {
  EXPECT_STREQ(MessageBoxTitle(mfWarning), "Warning");
  EXPECT_STREQ(MessageBoxTitle(mfError | mfOKButton), "Error");
  EXPECT_STREQ(MessageBoxTitle(mfInformation), "Information");
  EXPECT_STREQ(MessageBoxTitle(mfConfirmation), "Confirm");
}

TEST(MessageBoxWithoutApp, ReturnsCancel) { EXPECT_EQ(MessageBox("x", {}, mfOKButton), cmCancel); }

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

TEST_F(ViewsTest, ATinyScreenWorks) {
  Make(20, 5, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  AddWindow(TRect(0, 0, 30, 10), "Big", 1);
  for (auto k : {kbF10, kbDown, kbRight, kbEsc, kbEsc, kbF5, kbF5, kbCtrlF5, kbRight, kbEnter, kbF6, kbAltF3})
    drv->InjectKey(k);
  MessageBox("Ein Text, der nicht passt", {}, mfError | mfOKButton);
  Run();
  EXPECT_EQ(drv->BadFlushCount(), 0);
  EXPECT_EQ(Row(4).substr(0, 12), " Alt-X Exit ");
  EXPECT_EQ(Row(0).substr(0, 6), " File ");
}

// A message box among menus and windows on screens down to one cell.
class TinyScreen : public ViewsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TinyScreen, EverythingStillRuns) {
  auto [w, h] = GetParam();
  Make(w, h, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  AddWindow(TRect(0, 0, 30, 10), "W", 1);
  for (auto k : {kbF10, kbDown, kbDown, kbRight, kbRight, kbEsc, kbEsc, kbF5, kbCtrlF5, kbLeft, kbEnter, kbF6})
    drv->InjectKey(k);
  drv->InjectMouseDown(0, 0);
  drv->InjectMouseUp(0, 0);
  app->PutEvent(TEvent::Command(cmTile));
  app->PutEvent(TEvent::Command(cmCascade));
  MessageBox("%s", {"x"}, mfWarning | mfOKCancel);
  Run();
  drv->Resize(h, w);
  Run();
  EXPECT_EQ(drv->BadFlushCount(), 0);
  EXPECT_EQ(app->Size, (TPoint{h, w}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyScreen,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 3}, std::pair{5, 2}, std::pair{20, 5},
                                           std::pair{79, 24}));

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const auto& r : rows) all += r + "\n";
  return all;
}

// A box grows until its whole text is seen, word-wrapped, as far as the
// screen allows; a text that fits leaves it as it was.
TEST_F(ViewsTest, AMessageBoxGrowsToShowItsWholeText) {
  Make();
  std::string text = "\x03Die Datei wurde nicht importiert:\r";
  for (int i = 1; i <= 12; ++i) text += "Zeile " + std::to_string(i * 10) + ": keine g\x81ltige Zeilennummer\r";
  text +=
      "\x03"
      "Es wurde nichts importiert.";
  MessageBox(text, {}, mfError | mfOKButton);
  const std::string shown = Joined(app->Snaps.front());
  for (int i = 1; i <= 12; ++i)
    EXPECT_NE(shown.find("Zeile " + std::to_string(i * 10) + ": keine"), std::string::npos) << i << "\n" << shown;
  int numbers = 0;
  for (std::size_t p = shown.find("Zeilennummer"); p != std::string::npos; p = shown.find("Zeilennummer", p + 1))
    ++numbers;
  EXPECT_EQ(numbers, 12) << shown;
  EXPECT_NE(shown.find("Es wurde nichts importiert."), std::string::npos) << shown;
  EXPECT_NE(shown.find("OK"), std::string::npos);
}

TEST_F(ViewsTest, AMessageBoxInARectangleGrowsAboutItsCentre) {
  Make();
  const std::string words =
      "Bei der Arbeit mit dem Quellbereich ist folgender Fehler aufgetreten und er wird hier "
      "mit allen Einzelheiten beschrieben, damit nichts abgeschnitten wird.";
  MessageBoxRect(TRect(17, 6, 62, 17), words, {}, mfError | mfOKButton);
  const std::string shown = Joined(app->Snaps.front());
  for (const char* w : {"Bei der", "Einzelheiten", "abgeschnitten wird."})
    EXPECT_NE(shown.find(w), std::string::npos) << w << "\n" << shown;
  // A short text keeps the rectangle.
  app->Snaps.clear();
  MessageBoxRect(TRect(17, 6, 62, 17), "kurz", {}, mfError | mfOKButton);
  EXPECT_EQ(CharAtSnap(app->Snaps.front(), 17, 7), 0xC9);
  EXPECT_EQ(CharAtSnap(app->Snaps.front(), 61, 17), 0xBC);
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

// A list box with more rows than the screen has: the rows that fit, a
// scroll bar, and the list scrolls to the last row and back.
TEST_F(ViewsTest, AMessageListScrollsThroughAllItsRows) {
  Make(80, 25);
  std::vector<std::string> rows;
  for (int i = 1; i <= 60; ++i) rows.push_back("Zeile " + std::to_string(i) + ": keine g\x81ltige Zeilennummer");
  drv->InjectKey(kbEnd);
  EXPECT_EQ(MessageList("\x03X.ASC wurde nicht importiert:", rows,
                        "\x03"
                        "Es wurde nichts importiert.",
                        mfError | mfOKButton),
            cmCancel);  // input ran out
  const std::string shown = Joined(app->Snaps.front());
  EXPECT_NE(shown.find("X.ASC wurde nicht importiert:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Zeile 60: keine"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Zeile 1: keine"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Es wurde nichts importiert."), std::string::npos) << shown;
  EXPECT_NE(shown.find("OK"), std::string::npos) << shown;
  // Enter presses OK, also with the list focused.
  drv->InjectKey(kbEnter);
  EXPECT_EQ(MessageList("", rows, "", mfError | mfOKButton), cmOK);
}

}  // namespace
}  // namespace tvtest
