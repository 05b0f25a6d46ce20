// Faults the monkey run found, each on the smallest case that shows it.
#include <gtest/gtest.h>

#include "support/scratch_dir.h"
#include "tv/backend/headless_driver.h"
#include "tv/backend/keys.h"
#include "tv/views/desktop.h"
#include "tv/views/event.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"

namespace {

class MonkeyFound : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    ui::ResetWindowState();
    app = std::make_unique<ui::MApp>(std::make_unique<tv::THeadlessDriver>(80, 25), dir_ + "/");
    app->SetStopWhenIdle(true);
  }
  void TearDown() override {
    app.reset();
    ScratchDir::TearDown();
  }
  ui::TBasicEdit* NewEditor() {
    app->NewFile();
    auto* w = dynamic_cast<ui::TBasicWindow*>(app->DeskTop->Current);
    return w ? w->Editor : nullptr;
  }
  std::unique_ptr<ui::MApp> app;
};

// Go to line on a new, empty program asked its first row for a line that is
// not there, and the collection stopped the program.
TEST_F(MonkeyFound, GoToOnAnEmptyProgram) {
  ui::TBasicEdit* e = NewEditor();
  ASSERT_NE(e, nullptr);
  e->GoToLine();
  EXPECT_EQ(e->Prg->GetAnzLine(), 0);
  EXPECT_EQ(e->CurrentRow(), 0);
}

}  // namespace

// A window opened on a screen of three rows leaves its program view no
// row of its own; the
// moving keys put the cursor on row -1 (or column -1), and the next command
// on the current row asked the program for row -1.
TEST_F(MonkeyFound, MovingKeysInAViewWithoutRows) {
  auto* drv = dynamic_cast<tv::THeadlessDriver*>(&app->Driver());
  ASSERT_NE(drv, nullptr);
  drv->Resize(10, 3);
  app->Execute();
  ui::TBasicEdit* e = NewEditor();
  ASSERT_NE(e, nullptr);
  ASSERT_LE(e->Size.Y, 0);
  for (std::uint16_t key : {tv::kbCtrlEnd, tv::kbCtrlPgDn, tv::kbDown, tv::kbPgDn, tv::kbEnd, tv::kbRight}) {
    SCOPED_TRACE(key);
    tv::TEvent ev = tv::TEvent::Key(key);
    e->HandleEvent(ev);
    EXPECT_GE(e->Cursor.Y, 0);
    EXPECT_GE(e->Cursor.X, 0);
  }
  e->GoToLine();
  e->DelLine(e->CurrentRow());
  EXPECT_EQ(e->Prg->GetAnzLine(), 0);
}

// The wheel scrolls the view and the cursor stays on its program row, out of
// the view; PgUp then kept that place in the view and the current row went
// before row 0, where deleting the line stopped the program.
TEST_F(MonkeyFound, PageUpAfterTheWheelMovedTheCursorOut) {
  ui::TBasicEdit* e = NewEditor();
  ASSERT_NE(e, nullptr);
  for (int i = 1; i <= 100; ++i) {
    auto* l = new model::TBasicLine();
    ASSERT_EQ(l->SetFullData(std::to_string(i) + ":PRINT " + std::to_string(i)), model::fdOk);
    e->Prg->Area(0)->InsLine(l);
  }
  e->RowsChanged(e->Prg->GetAnzLine());
  for (std::uint16_t key : {tv::kbPgUp, tv::kbPgDn}) {
    SCOPED_TRACE(key);
    e->ScrollTo(0, 40);
    e->SetCursor(0, key == tv::kbPgUp ? 0 : e->Size.Y - 1);
    tv::TEvent wheel;
    wheel.What = tv::evMouseWheel;
    wheel.Mouse.Wheel = key == tv::kbPgUp ? 3 : -3;  // the cursor leaves the view at the top or bottom
    e->HandleEvent(wheel);
    ASSERT_TRUE(e->Cursor.Y < 0 || e->Cursor.Y >= e->Size.Y);
    const int before = e->Delta.Y;
    tv::TEvent ev = tv::TEvent::Key(key);
    e->HandleEvent(ev);
    EXPECT_NE(e->Delta.Y, before);
    EXPECT_GE(e->Cursor.Y, 0);
    EXPECT_LT(e->Cursor.Y, e->Size.Y);
  }
  e->ScrollTo(0, 9);
  e->SetCursor(0, 0);
  tv::TEvent wheel;
  wheel.What = tv::evMouseWheel;
  wheel.Mouse.Wheel = 3;
  e->HandleEvent(wheel);
  tv::TEvent up = tv::TEvent::Key(tv::kbPgUp);
  e->HandleEvent(up);
  ASSERT_GE(e->CurrentRow(), 0);
  e->DelLine(e->CurrentRow());
  EXPECT_EQ(e->Prg->GetAnzLine(), 99);
}
