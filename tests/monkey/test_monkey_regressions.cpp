// Faults the monkey run found, each on the smallest case that shows it.
#include <gtest/gtest.h>

#include "monkey_scratch.h"
#include "tv/backend/headless_driver.h"
#include "tv/desktop.h"
#include "ui/app.h"
#include "ui/basic_window.h"
#include "ui/globals.h"

namespace {

class Found : public ScratchDir {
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
TEST_F(Found, GoToOnAnEmptyProgram) {
  ui::TBasicEdit* e = NewEditor();
  ASSERT_NE(e, nullptr);
  e->GoToLine();
  EXPECT_EQ(e->Prg->GetAnzLine(), 0);
  EXPECT_EQ(e->CurrentRow(), 0);
}

}  // namespace
