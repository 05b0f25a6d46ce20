// Find, find again and replace in the program view through their dialog
// records: where the cursor lands, the notes, and replace as one undo step
// with its refused lines in a list window.
#include <gtest/gtest.h>

#include <cstring>

#include "model/program_file.h"
#include "support/app_programs.h"
#include "tv/views/desktop.h"
#include "ui/app/line_list_window.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;
using tv::TView;

// Searches and replaces in a small program of two merge areas and checks the cursor, the message
// boxes and the changed rows. AnswerFind or AnswerReplace first installs a dialog callback that
// copies the incoming record to Seen and overwrites it with the wanted search; a key or a command
// message then starts the action, which calls it. The option bits are combined with | into the
// word that ends the record. Rows 0 to 2 are area 0, row 3 is the separator, and rows 4 and 5 are
// area 1.
enum : std::uint16_t { Case = 1, Keywords = 2, OneArea = 4 };

class Find : public uitest::AppTest {
 protected:
  ui::TBasicEdit* E = nullptr;
  std::vector<std::uint8_t> Seen;  // the record as the dialog got it

  void SetUp() override {
    AppTest::SetUp();
    Start();
    E = NewWindow();
    Fill(*E, {{"10 PRINT \"Goto\";A", "20 GOTO 100", "30 REM TOTAL GOTO"}, {"100 LPRINT X", "110 FOR I=1 TO 9"}});
  }
  // Writes a length byte followed by the characters, without a terminator. The length is cast to
  // one byte, so the text may have at most 255 characters.
  static void PutText(std::uint8_t* b, const std::string& t) {
    b[0] = static_cast<std::uint8_t>(t.size());
    std::memcpy(b + 1, t.data(), t.size());
  }
  void AnswerFind(const std::string& text, std::uint16_t options) {
    // Text and options are captured by value because the callback runs later, when the dialog is
    // asked for, after the arguments of this call are gone.
    Script().Dialogs = [=, this](std::string_view key, void* data) -> std::uint16_t {
      if (key != "FindDlg") return tv::cmCancel;
      auto* b = static_cast<std::uint8_t*>(data);
      // The record is 258 bytes: 256 for the text with its length byte, then the option word. It
      // has to be copied before memset wipes what the program put in.
      Seen.assign(b, b + 258);
      std::memset(b, 0, 258);
      PutText(b, text);
      tv::PutRecWord(b + 256, options);
      return tv::cmOK;
    };
  }
  void AnswerReplace(const std::string& text, const std::string& with, std::uint16_t options) {
    Script().Dialogs = [=, this](std::string_view key, void* data) -> std::uint16_t {
      if (key != "ReplaceDlg") return tv::cmCancel;
      auto* b = static_cast<std::uint8_t*>(data);
      // Two text fields of 256 bytes and the option word make 514.
      Seen.assign(b, b + 514);
      std::memset(b, 0, 514);
      PutText(b, text);
      PutText(b + 256, with);
      tv::PutRecWord(b + 512, options);
      return tv::cmOK;
    };
  }
  void Key(std::uint16_t key) {
    tv::TEvent ev = tv::TEvent::Key(key);
    E->HandleEvent(ev);
  }
  // Adds the scroll offset to the cursor, giving the column in the text however far the view has
  // scrolled.
  int Column() const { return E->Delta.X + E->Cursor.X; }
};

TEST_F(Find, FindsFromTheCursorAndAgainBehindTheMatch) {
  // Find again stays disabled until a first search has given it something to repeat.
  EXPECT_FALSE(TView::CommandEnabled(ui::cmFindNext));
  AnswerFind("goto", 0);
  Key(tv::kbCtrlF);
  EXPECT_EQ(Seen, std::vector<std::uint8_t>(258, 0));  // the first search opens empty
  EXPECT_EQ(E->CurrentRow(), 0);
  EXPECT_EQ(Column(), 10);  // in the string, ignoring case
  EXPECT_TRUE(TView::CommandEnabled(ui::cmFindNext));
  Key(tv::kbCtrlL);
  EXPECT_EQ(E->CurrentRow(), 1);
  EXPECT_EQ(Column(), 3);
  Key(tv::kbCtrlL);
  EXPECT_EQ(E->CurrentRow(), 2);
  EXPECT_TRUE(host->Boxes.empty());
  Key(tv::kbCtrlL);  // nothing below: once more from the top, with a note
  EXPECT_EQ(E->CurrentRow(), 0);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_EQ(host->Boxes[0], "\x03Suche am Programmanfang fortgesetzt.");
}

TEST_F(Find, TheDialogOpensWithTheLastSearch) {
  AnswerFind("TO", Keywords | Case);
  Key(tv::kbCtrlF);
  EXPECT_EQ(E->CurrentRow(), 5);  // the keyword TO, not GOTO or TOTAL
  // In "110 FOR I=1 TO 9" the T of TO stands at index 12, counted from 0 with the line number
  // included.
  EXPECT_EQ(Column(), 12);
  Key(tv::kbCtrlF);
  ASSERT_EQ(Seen.size(), 258u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&Seen[1]), Seen[0]), "TO");
  EXPECT_EQ(tv::GetRecWord(&Seen[256]), Keywords | Case);
}

TEST_F(Find, NotFoundIsToldAndTheCursorStays) {
  // Row 4 is the first line of area 1, so OneArea shuts out the matches in area 0.
  E->GoToRow(4);
  AnswerFind("goto", OneArea);  // area 1 has none
  Key(tv::kbCtrlF);
  EXPECT_EQ(E->CurrentRow(), 4);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_EQ(host->Boxes[0], "\x03\"goto\" nicht gefunden.");
}

TEST_F(Find, AMatchFarRightIsScrolledIntoSight) {
  const std::string wide = "10 A$=\"" + std::string(150, 'X') + "Y\"";
  Fill(*E, {{wide.c_str()}});
  AnswerFind("y", 0);
  Key(tv::kbCtrlF);
  // The prefix up to the opening quote takes columns 0 to 6 and the 150 X columns 7 to 156, which
  // puts the Y at 157.
  EXPECT_EQ(Column(), 157);
  EXPECT_GT(E->Delta.X, 0);
  EXPECT_LT(E->Cursor.X, E->Size.X);
}

TEST_F(Find, ReplaceIsOneStepAndItsRefusedLinesAreListed) {
  // Replacing x by XY would add one byte for each of the 240 X, taking the line past 255 bytes. It
  // is refused as a whole while the other two lines are changed.
  const std::string full = "10 A$=\"" + std::string(240, 'X') + "\"";
  Fill(*E, {{full.c_str(), "20 X=1:GOTO 20", "30 PRINT X"}});
  const std::string before = model::ProgramFileBytes(*E->Prg);
  AnswerReplace("x", "XY", 0);
  host->BoxAnswers.push_back(tv::cmOK);
  tv::Message(E, tv::evCommand, ui::cmReplace, nullptr);
  EXPECT_EQ(Rows(*E)[1], Texts({"20 XY=1:GOTO 20"})[0]);
  EXPECT_EQ(Rows(*E)[2], Texts({"30 PRINT XY"})[0]);
  EXPECT_TRUE(E->Modified);
  ASSERT_EQ(host->Boxes.size(), 1u);
  // The note is split behind \x03 because the digit that follows would be read as part of the hex
  // escape.
  EXPECT_EQ(host->Boxes[0],
            "\x03"
            "2 Stellen in 2 Zeilen ersetzt.\r\x03"
            "1 Zeile abgelehnt, siehe Liste.");
  auto* list = dynamic_cast<ui::TLineListWindow*>(app->DeskTop->Current);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Lines().size(), 1u);
  EXPECT_EQ(list->Lines()[0].Text, "line 10: w\x81rde mehr als 255 Bytes belegen");
  // Both changed lines share one undo step, so a single Ctrl-Z must bring back the bytes taken in
  // before.
  EXPECT_EQ(E->History.UndoCount(), 1);
  // The list window has become the current one; the program window is selected again before it
  // gets the undo key.
  E->Owner->Select();
  tv::TEvent ev = tv::TEvent::Key(tv::kbCtrlZ);
  E->HandleEvent(ev);
  EXPECT_EQ(model::ProgramFileBytes(*E->Prg), before);
}

TEST_F(Find, ReplaceInOneMergeAreaOnly) {
  E->GoToRow(4);
  AnswerReplace("1", "2", OneArea);
  tv::Message(E, tv::evCommand, ui::cmReplace, nullptr);
  // Line numbers stay; only area 1 changes.
  EXPECT_EQ(Rows(*E)[0], Texts({"10 PRINT \"Goto\";A"})[0]);
  // The 1 in "I=1" changes, while the digits of the line number 110 are left alone.
  EXPECT_EQ(Rows(*E)[5], Texts({"110 FOR I=2 TO 9"})[0]);
  EXPECT_EQ(host->Boxes.back(),
            "\x03"
            "1 Stelle in 1 Zeile ersetzt.");
}

}  // namespace
