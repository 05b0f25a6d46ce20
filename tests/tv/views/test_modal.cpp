// The modal loop: ExecView results, the end of injected input, and cmQuit
// asking every window.
#include <gtest/gtest.h>

#include "support/views_fixture.h"

namespace tvtest {
namespace {

// A modal box that ends with cmYes on 'y' and cmNo on 'n'.
class TAsker : public TWindow {
 public:
  TAsker() : TWindow(TRect(10, 5, 40, 12), "Ask", 0) {}
  void HandleEvent(TEvent& e) override {
    TWindow::HandleEvent(e);
    if (e.What == evKeyDown) {
      if (e.KeyDown.CharCode == 'y') EndModal(cmYes);
      if (e.KeyDown.CharCode == 'n') EndModal(cmNo);
    }
  }
};

// A window that refuses to close until told otherwise.
class TStubborn : public TWindow {
 public:
  TStubborn(const TRect& r, int number) : TWindow(r, "S", number) {}
  bool Agrees = false;
  int Asked = 0;
  bool Valid(std::uint16_t command) override {
    if (command == cmQuit) {
      ++Asked;
      return Agrees;
    }
    return TWindow::Valid(command);
  }
};

TEST_F(ViewsTest, ExecViewReturnsTheEndCommandAndRestoresTheDesktop) {
  Make();
  TWindow* w = AddWindow(TRect(0, 0, 30, 10), "Main", 1);
  TAsker asker;
  drv->InjectChar('x');
  drv->InjectChar('n');
  EXPECT_EQ(app->DeskTop->ExecView(&asker), cmNo);
  EXPECT_EQ(asker.Owner, nullptr);
  EXPECT_EQ(app->DeskTop->Current, w);
  EXPECT_TRUE(w->GetState(sfFocused));
  EXPECT_FALSE(asker.GetState(sfModal));
}

TEST_F(ViewsTest, ModalLoopEndsWithCancelWhenInjectedInputRunsOut) {
  Make();
  TAsker asker;
  EXPECT_EQ(app->DeskTop->ExecView(&asker), cmCancel);
}

TEST_F(ViewsTest, EventsPutBackAreHandledFirst) {
  Make();
  TAsker asker;
  drv->InjectChar('n');
  app->PutEvent(TEvent::Key('y'));
  EXPECT_EQ(app->DeskTop->ExecView(&asker), cmYes);
}

TEST_F(ViewsTest, QuitEndsTheLoopOnlyWhenEveryWindowAgrees) {
  Make();
  auto* a = new TStubborn(TRect(0, 0, 20, 8), 1);
  auto* b = new TStubborn(TRect(5, 5, 25, 13), 2);
  a->Agrees = true;
  app->InsertWindow(a);
  app->InsertWindow(b);
  app->PutEvent(TEvent::Command(cmQuit));
  EXPECT_EQ(app->Execute(), cmCancel);  // b refused; the input then ran out
  EXPECT_EQ(b->Asked, 1);
  EXPECT_EQ(a->Asked, 0);  // the front window said no first
  EXPECT_EQ(app->DeskTop->SubViewCount(), 3);
  b->Agrees = true;
  app->PutEvent(TEvent::Command(cmQuit));
  EXPECT_EQ(app->Execute(), cmQuit);
  EXPECT_EQ(b->Asked, 2);
  EXPECT_EQ(a->Asked, 1);
}

TEST_F(ViewsTest, AltXOnTheStatusLineQuits) {
  Make();
  drv->InjectKey(kbAltX);
  EXPECT_EQ(app->Execute(), cmQuit);
}

TEST_F(ViewsTest, ExecuteDialogFillsAndReadsTheRecordUnlessCancelled) {
  Make();
  // A modal window whose record is one byte it increments on 'y'.
  class TCounter : public TAsker {
   public:
    std::uint8_t Value = 0;
    std::size_t DataSize() override { return 1; }
    void SetData(const void* rec) override { Value = *static_cast<const std::uint8_t*>(rec); }
    void GetData(void* rec) override { *static_cast<std::uint8_t*>(rec) = static_cast<std::uint8_t>(Value + 1); }
  };
  std::uint8_t rec = 41;
  drv->InjectChar('y');
  EXPECT_EQ(app->ExecuteDialog(new TCounter, &rec), cmYes);
  EXPECT_EQ(rec, 42);
  EXPECT_EQ(app->ExecuteDialog(new TCounter, &rec), cmCancel);
  EXPECT_EQ(rec, 42);
}

TEST_F(ViewsTest, InvalidViewsAreNotInserted) {
  Make();
  class TBroken : public TWindow {
   public:
    TBroken() : TWindow(TRect(0, 0, 20, 6), "B", 0) {}
    bool Valid(std::uint16_t c) override { return c != cmValid; }
  };
  EXPECT_EQ(app->InsertWindow(new TBroken), nullptr);
  EXPECT_EQ(app->DeskTop->SubViewCount(), 1);
  EXPECT_EQ(app->ExecuteDialog(new TBroken, nullptr), cmCancel);
}

}  // namespace
}  // namespace tvtest
