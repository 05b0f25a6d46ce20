// The program view's keys, mouse and drawing. The window fills a desktop of
// 22 rows, so the view shows 20 rows of 78 columns.
#include "model/constants.h"
#include "support/app_fixture.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"
#include "ui/app/separator_row.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

// The tests drive the program view by keys, mouse and commands, then check its scroll offset,
// cursor, dialogs and screen cells. Open starts the application with a fixed screen size and fills
// the first area with numbered lines. Place sets a starting position, and Key hands a key straight
// to the view, while tests that use the driver need Pump to deliver the input. Delta is the scroll
// offset and Cursor is relative to the visible part, so the program row is their sum. Screen
// checks need a redraw or flush before the cells are read.
class EditView : public AppTest {
 protected:
  ui::TBasicEdit* Open(int rows) {
    Start(true, 80, 24);
    ui::TBasicEdit* e = NewWindow();
    // Lines go into the model directly, behind the view's back, so RowsChanged must follow;
    // without it the view would not know its new row count.
    for (int i = 1; i <= rows; ++i) e->Prg->Area(0)->InsLine(Line(std::to_string(i) + " A=" + std::to_string(i)));
    e->RowsChanged(e->Prg->GetAnzLine());
    return e;
  }
  static void Place(ui::TBasicEdit* e, int dx, int dy, int cx, int cy) {
    // Scroll first, cursor second: the cursor is given relative to the scrolled view. With dy 80
    // and cy 19 it stands on program row 99.
    e->ScrollTo(dx, dy);
    e->SetCursor(cx, cy);
  }
  static void Key(ui::TBasicEdit* e, std::uint16_t key) {
    tv::TEvent ev = tv::TEvent::Key(key);
    e->HandleEvent(ev);
  }
};

TEST_F(EditView, ViewIsTwentyRows) {
  ui::TBasicEdit* e = Open(0);
  EXPECT_EQ(e->Size.Y, 20);
  EXPECT_EQ(e->Size.X, 78);
  // 255 columns make 254 the last one. With 78 visible, the view scrolls at most to 177, and
  // cursor column 77 then shows column 254.
  EXPECT_EQ(e->Limit.X, 255);
}

// One key press: the number of program lines, the scroll offset and cursor before it, and both
// after it.
struct TKeyCase {
  const char* what;
  int rows;
  int dx, dy, cx, cy;  // before
  std::uint16_t key;
  int edx, edy, ecx, ecy;  // after
};

TEST_F(EditView, KeyTable) {
  // With 100 rows and 20 visible, the largest vertical offset is 100 - 20 = 80. A page step is 19
  // rows, so one row stays in sight: PgDn goes from 0 to 19 and PgUp from 80 to 61. When PgDn
  // cannot scroll further it moves the cursor to view row 19, but only if the program fills the
  // view. Ctrl-End goes to the bottom of the view even when the program is shorter.
  const TKeyCase cases[] = {
      {"Down on the last row", 5, 0, 0, 0, 4, tv::kbDown, 0, 0, 0, 4},
      {"Down inside the view", 5, 0, 0, 3, 1, tv::kbDown, 0, 0, 3, 2},
      {"Down below the view scrolls", 100, 0, 0, 0, 19, tv::kbDown, 0, 1, 0, 19},
      {"Down below the last row", 3, 0, 0, 0, 10, tv::kbDown, 0, 0, 0, 10},
      {"Up at the very top", 5, 0, 0, 0, 0, tv::kbUp, 0, 0, 0, 0},
      {"Up at the top of a scrolled view", 100, 0, 5, 2, 0, tv::kbUp, 0, 4, 2, 0},
      {"Right in column 254", 5, 177, 0, 77, 0, tv::kbRight, 177, 0, 77, 0},
      {"Right at the view edge scrolls", 5, 0, 0, 77, 0, tv::kbRight, 1, 0, 77, 0},
      {"Left in the first column scrolls", 5, 3, 0, 0, 0, tv::kbLeft, 2, 0, 0, 0},
      {"Left at column 0", 5, 0, 0, 0, 0, tv::kbLeft, 0, 0, 0, 0},
      {"Home", 5, 3, 0, 5, 2, tv::kbHome, 0, 0, 0, 2},
      {"End", 5, 0, 0, 5, 2, tv::kbEnd, 177, 0, 77, 2},
      {"Ctrl-Home keeps the scroll", 100, 4, 10, 6, 7, tv::kbCtrlHome, 4, 10, 6, 0},
      {"Ctrl-End past the program", 3, 0, 0, 4, 0, tv::kbCtrlEnd, 0, 0, 4, 19},
      {"Ctrl-PgUp", 100, 4, 10, 6, 7, tv::kbCtrlPgUp, 0, 0, 0, 0},
      {"Ctrl-PgDn", 100, 4, 0, 6, 7, tv::kbCtrlPgDn, 0, 80, 0, 19},
      {"PgUp after Ctrl-PgDn", 100, 0, 80, 0, 19, tv::kbPgUp, 0, 61, 0, 19},
      {"PgUp at the top", 100, 0, 0, 3, 7, tv::kbPgUp, 0, 0, 3, 0},
      {"PgDn keeps the cursor", 100, 0, 0, 3, 5, tv::kbPgDn, 0, 19, 3, 5},
      {"PgDn not past the end", 100, 0, 70, 3, 5, tv::kbPgDn, 0, 80, 3, 5},
      {"PgDn on the last page", 100, 0, 80, 3, 5, tv::kbPgDn, 0, 80, 3, 19},
      {"PgDn on a short program", 3, 0, 0, 3, 1, tv::kbPgDn, 0, 0, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An application left by the previous case is torn down first, so that no case inherits its
    // window or scroll position.
    if (app) TearDown(), SetUp();
    ui::TBasicEdit* e = Open(c.rows);
    Place(e, c.dx, c.dy, c.cx, c.cy);
    // The starting offset is asserted because a scroll request beyond the limits would make the
    // case test something else.
    ASSERT_EQ(e->Delta.X, c.dx);
    ASSERT_EQ(e->Delta.Y, c.dy);
    Key(e, c.key);
    EXPECT_EQ(e->Delta.X, c.edx);
    EXPECT_EQ(e->Delta.Y, c.edy);
    EXPECT_EQ(e->Cursor.X, c.ecx);
    EXPECT_EQ(e->Cursor.Y, c.ecy);
  }
}

TEST_F(EditView, ClickBelowTheLastRowGoesToIt) {
  ui::TBasicEdit* e = Open(3);
  // This puts the cursor on view row 19, far below the three lines. The click on that same row
  // must then bring it up to row 2, the last one.
  Key(e, tv::kbCtrlEnd);
  const tv::TPoint at = e->MakeGlobal({5, 19});
  drv->InjectMouseDown(at.X, at.Y);
  drv->InjectMouseUp(at.X, at.Y);
  Pump();
  EXPECT_EQ(e->Cursor.X, 5);
  EXPECT_EQ(e->Cursor.Y, 2);
}

TEST_F(EditView, ClickInAScrolledViewAndOnAnEmptyProgram) {
  ui::TBasicEdit* e = Open(30);
  // Offset 10 is the largest for 30 rows, so a click on view row 19 means program row 29.
  Place(e, 0, 10, 0, 0);
  tv::TPoint at = e->MakeGlobal({2, 19});
  drv->InjectMouseDown(at.X, at.Y);
  drv->InjectMouseUp(at.X, at.Y);
  Pump();
  EXPECT_EQ(e->CurrentRow(), 29);
  // The second half needs an empty program, hence a fresh application in the same test.
  TearDown(), SetUp();
  e = Open(0);
  at = e->MakeGlobal({2, 7});
  drv->InjectMouseDown(at.X, at.Y);
  Pump();
  EXPECT_EQ(e->Cursor.Y, 0);
}

TEST_F(EditView, RightButtonDoesNothing) {
  ui::TBasicEdit* e = Open(10);
  const tv::TPoint at = e->MakeGlobal({4, 6});
  drv->InjectMouseDown(at.X, at.Y, tv::mbRightButton);
  drv->InjectMouseUp(at.X, at.Y, tv::mbRightButton);
  Pump();
  EXPECT_EQ(e->Cursor.Y, 0);
}

TEST_F(EditView, DoubleClickEditsALineButNotASeparator) {
  ui::TBasicEdit* e = Open(2);
  e->Prg->Insert(new model::TLineCollection());
  e->Prg->Area(1)->InsLine(Line("5 B=1"));
  e->RowsChanged(e->Prg->GetAnzLine());
  auto& h = Script();
  std::vector<std::string> shown;
  h.Dialogs = [&](std::string_view, void* rec) {
    // The record starts with a length byte, followed by that many characters without a terminator.
    auto* b = static_cast<std::uint8_t*>(rec);
    shown.emplace_back(reinterpret_cast<char*>(b + 1), b[0]);
    return tv::cmCancel;
  };
  tv::TPoint at = e->MakeGlobal({1, 1});
  drv->InjectDoubleClick(at.X, at.Y);
  Pump();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], e->Prg->GetAt(1));
  at = e->MakeGlobal({1, 2});
  drv->InjectDoubleClick(at.X, at.Y);
  Pump();
  // The count is still 1, so the double click on the separator opened no dialog.
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(EditView, EnterEditsAndCtrlYDeletes) {
  ui::TBasicEdit* e = Open(3);
  auto& h = Script();
  // Cancelling the dialog leaves the program as it was, so the line count below reflects Ctrl-Y
  // alone.
  h.Dialogs = [&](std::string_view, void*) { return tv::cmCancel; };
  drv->InjectKey(tv::kbEnter);
  Pump();
  EXPECT_EQ(h.DialogKeys, std::vector<std::string>{"InputLine"});
  Key(e, tv::kbDown);
  drv->InjectKey(tv::kbCtrlY);
  Pump();
  EXPECT_EQ(e->Prg->GetAnzLine(), 2);
  EXPECT_EQ(e->Prg->GetAt(1), e->Prg->Area(0)->LineAt(1)->GetFullStr());
  EXPECT_EQ(e->Prg->Area(0)->LineAt(1)->GetNummer(), 3);
}

TEST_F(EditView, CommandKeysOfTheView) {
  const struct {
    std::uint16_t key;
    const char* dialog;
  } cases[] = {
      {tv::kbEnter, "InputLine"}, {tv::kbCtrlX, "CopyDlg"},      {tv::kbShiftDel, "CopyDlg"},
      {tv::kbCtrlC, "CopyDlg"},   {tv::kbCtrlIns, "CopyDlg"},    {tv::kbCtrlDel, "CopyDlg"},
      {tv::kbCtrlV, "InsertDlg"}, {tv::kbShiftIns, "InsertDlg"}, {tv::kbCtrlR, "Renum"},
      {tv::kbCtrlG, "GotoDlg"},
  };
  ui::TBasicEdit* e = Open(3);
  ui::ClipBoard = new model::TLineCollection();
  ui::ClipBoard->InsLine(Line("100 A=1"));
  // The clipboard was filled directly while a window was already open, so the commands have to be
  // refreshed by hand. Otherwise inserting would still be disabled and its two keys would open no
  // dialog.
  ui::UpdateClipCommands();
  auto& h = Script();
  h.Dialogs = [](std::string_view, void*) { return tv::cmCancel; };
  for (const auto& c : cases) {
    h.DialogKeys.clear();
    Key(e, c.key);
    EXPECT_EQ(h.DialogKeys, std::vector<std::string>{c.dialog}) << c.key;
  }
  // A disabled command's key does nothing.
  tv::TView::DisableCommand(ui::cmRenum);
  h.DialogKeys.clear();
  Key(e, tv::kbCtrlR);
  EXPECT_TRUE(h.DialogKeys.empty());
}

TEST_F(EditView, AltDigitsAreNotTypedDigits) {
  ui::TBasicEdit* e = Open(3);
  auto& h = Script();
  h.Dialogs = [](std::string_view, void*) { return tv::cmCancel; };
  Key(e, tv::kbAlt1);
  EXPECT_TRUE(h.DialogKeys.empty());
}

TEST_F(EditView, DrawsRowsSeparatorsAndScrollsSideways) {
  ui::TBasicEdit* e = Open(2);
  e->Prg->Insert(new model::TLineCollection());
  e->Prg->Area(1)->InsLine(Line("7 B=2"));
  e->RowsChanged(e->Prg->GetAnzLine());
  app->Redraw();
  const tv::TPoint o = e->MakeGlobal({0, 0});
  // Cuts the view's 78 columns out of the screen row, leaving the window frame aside.
  auto row = [&](int y) { return drv->Text(o.Y + y).substr(static_cast<std::size_t>(o.X), 78); };
  auto padded = [](std::string t) {
    t.resize(78, ' ');
    return t;
  };
  EXPECT_EQ(row(0), padded(e->Prg->GetAt(0)));
  EXPECT_EQ(row(2), padded(ui::SeparatorRowText(1)));  // the separator, naming the area after it
  EXPECT_EQ(row(4), std::string(78, ' '));
  // Scrolled two columns to the right, a row must start with the third character of its text.
  Place(e, 2, 0, 0, 0);
  e->DrawView();
  app->FlushScreen();
  EXPECT_EQ(row(0), padded(e->Prg->GetAt(0).substr(2)));
}

TEST_F(EditView, EveryByteIsDrawnAsItsGlyph) {
  ui::TBasicEdit* e = Open(0);
  // A line whose body holds the card signs and a control byte in a string.
  std::string stored = {0, 10, 0, '"'};
  for (int b = 0xF5; b <= 0xFC; ++b) stored += static_cast<char>(b);
  stored += '\x01';
  stored += '"';
  stored += '\x0D';
  // The length counts everything after the three leading bytes, the closing 0x0D included: 15
  // bytes in all give 12.
  stored[2] = static_cast<char>(stored.size() - 3);
  e->Prg->Area(0)->InsLine(new model::TBasicLine(stored));
  e->RowsChanged(1);
  app->Redraw();
  const std::string text = e->Prg->GetAt(0);
  ASSERT_EQ(e->Prg->GetAnzLine(), 1);
  ASSERT_FALSE(text.empty()) << e->Prg->Area(0)->LineAt(0)->GetFullStr();
  // The card signs come out as their code page 437 glyph bytes, which lie
  // among the control codes: the cells must hold them unchanged.
  ASSERT_NE(text.find('\x06'), std::string::npos);
  ASSERT_NE(text.find('\x01'), std::string::npos);
  const tv::TPoint o = e->MakeGlobal({0, 0});
  for (std::size_t i = 0; i < text.size(); ++i)
    EXPECT_EQ(drv->Cell(o.X + static_cast<int>(i), o.Y).Ch, static_cast<std::uint8_t>(text[i])) << i;
}

TEST_F(EditView, MarkedRowsUseTheSelectedColour) {
  ui::TBasicEdit* e = Open(4);
  app->Redraw();
  const tv::TPoint o = e->MakeGlobal({0, 0});
  const std::uint8_t normal = drv->Cell(o.X, o.Y).Attr;
  EXPECT_EQ(drv->Cell(o.X, o.Y + 1).Attr, normal);
  // The mark is set backwards, from row 2 up to row 1. Both ends belong to it in either direction,
  // so rows 1 and 2 change colour and rows 0 and 3 do not.
  e->MarkA = 2;
  e->MarkE = 1;
  e->DrawView();
  app->FlushScreen();
  EXPECT_EQ(drv->Cell(o.X, o.Y).Attr, normal);
  EXPECT_NE(drv->Cell(o.X, o.Y + 1).Attr, normal);
  EXPECT_NE(drv->Cell(o.X, o.Y + 2).Attr, normal);
  EXPECT_EQ(drv->Cell(o.X, o.Y + 3).Attr, normal);
}

}  // namespace
}  // namespace uitest
