// Command sets and their effect on the status line and the window
// commands.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"
#include "support/views_fixture.h"
#include "tv/views/command_set.h"

namespace tvtest {
namespace {

TEST(CommandSet, HoldsCommandsUpTo255AndAlwaysHasTheRest) {
  TCommandSet s;
  EXPECT_FALSE(s.Has(0));
  EXPECT_FALSE(s.Has(255));
  EXPECT_TRUE(s.Has(256));
  EXPECT_TRUE(s.Has(1000));
  s += 255;
  // 31 and its neighbour 32 are checked as a pair: adding one command must not switch on the next.
  s += 31;
  s += 1001;  // ignored
  EXPECT_TRUE(s.Has(255));
  EXPECT_TRUE(s.Has(31));
  EXPECT_FALSE(s.Has(32));
  // Removing the two commands leaves the set empty, so 1001 left no trace. IsEmpty therefore
  // speaks only of commands up to 255, since Has still answers true above that.
  s -= TCommandSet{31, 255};
  EXPECT_TRUE(s.IsEmpty());
}

TEST_F(ViewsTest, CommandsAbove255CannotBeDisabled) {
  TView::DisableCommand(cmFileOpen);
  EXPECT_TRUE(TView::CommandEnabled(cmFileOpen));
  TView::DisableCommand(cmOK);
  EXPECT_FALSE(TView::CommandEnabled(cmOK));
}

TEST_F(ViewsTest, ChangingTheSetIsNoticedOnlyWhenSomethingChanged) {
  // The flag is static and shared by all views, so it is cleared first to make sure that only the
  // calls below can raise it.
  TView::CommandSetChanged = false;
  TView::EnableCommand(cmQuit);  // already enabled
  EXPECT_FALSE(TView::CommandSetChanged);
  TView::DisableCommand(cmQuit);
  EXPECT_TRUE(TView::CommandSetChanged);
}

TEST_F(ViewsTest, StatusLineDimsDisabledCommandsAndIgnoresTheirKeys) {
  Make(80, 25, [](TTestApp& a) { a.StatusFactory = TestStatusLine; });
  Run();
  // " Alt-X Exit  F3 Open ": F3 at column 13.
  ASSERT_EQ(Row(24).substr(12, 9), " F3 Open ");
  EXPECT_EQ(AttrAt(13, 24), 0x74);
  TView::DisableCommand(cmOpenT);
  // The key is queued while its command is disabled. It must be dropped, not kept for later, or
  // the second F3 below would leave two entries in Commands.
  drv->InjectKey(kbF3);
  Run();
  // Column 13 is in the hot part and column 16 in the plain part; when disabled, both take the
  // same dim attribute.
  EXPECT_EQ(AttrAt(13, 24), 0x78);
  EXPECT_EQ(AttrAt(16, 24), 0x78);
  EXPECT_TRUE(app->Commands.empty());
  TView::EnableCommand(cmOpenT);
  drv->InjectKey(kbF3);
  Run();
  EXPECT_EQ(AttrAt(13, 24), 0x74);
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmOpenT}));
}

TEST_F(ViewsTest, StatusLineItemsAnswerClicks) {
  Make(80, 25, [](TTestApp& a) { a.StatusFactory = TestStatusLine; });
  // Column 15 is the blank between "F3" and "Open". The item takes up columns 12 to 20, so a click
  // on the gap counts too.
  drv->InjectMouseDown(15, 24);
  drv->InjectMouseUp(15, 24);
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmOpenT}));
}

TEST_F(ViewsTest, StatusLineFollowsTheHelpContext) {
  Make(80, 25, [](TTestApp& a) {
    a.StatusFactory = [](const TRect& r) {
      TStatusDefs defs;
      // Both definitions bind F1, but to different commands, so the command that arrives shows
      // which range was in force. Context 12 falls in the second one, 10 to 0xFFFF.
      defs.push_back(TStatusDef(0, 9, {TStatusItem("~F1~ Low", kbF1, 300)}));
      defs.push_back(TStatusDef(10, 0xFFFF, {TStatusItem("~F1~ High", kbF1, 301)}));
      return new TStatusLine(TRect(r.A.X, r.B.Y - 1, r.B.X, r.B.Y), std::move(defs));
    };
  });
  TWindow* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
  Run();
  EXPECT_EQ(Row(24).substr(0, 8), " F1 Low ");
  w->HelpCtx = 12;
  // The key is queued before Run, so the line must pick up the new context before it looks up the
  // key; otherwise 300 would arrive.
  drv->InjectKey(kbF1);
  Run();
  EXPECT_EQ(Row(24).substr(0, 9), " F1 High ");
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{301}));
}

TEST_F(ViewsTest, WindowCommandsFollowTheSelectedWindow) {
  Make();
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmNext));
  TWindow* w = AddWindow(TRect(0, 0, 30, 8), "W", 1);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  EXPECT_TRUE(TView::CommandEnabled(cmNext));
  w->Close();
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  auto* fixed = new TWindow(TRect(0, 0, 30, 8), "F", 0);
  // The flags are set before insertion, because the window commands are enabled from them when the
  // window is selected. With wfMove alone, closing and zooming stay off, yet cmResize is on, as it
  // covers moving too.
  fixed->Flags = wfMove;
  app->InsertWindow(fixed);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(cmZoom));
  EXPECT_TRUE(TView::CommandEnabled(cmResize));
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

TEST_F(ViewsTest, StatusLineActsOnTheItemWhereTheButtonComesUp) {
  Make(80, 25, [](TTestApp& a) { a.StatusFactory = TestStatusLine; });
  // The press alone must not send cmOpenT: the item is chosen by the place of the release, and
  // column 40 is past the last item.
  drv->InjectMouseDown(15, 24);  // F3 Open
  drv->InjectMouseUp(40, 24);    // released on no item
  Run();
  EXPECT_TRUE(app->Commands.empty());
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

// Answers command 300 by clearing it, which names the answering view.
class TAnswering : public TView {
 public:
  TAnswering() : TView(TRect(0, 0, 1, 1)) {}
  void HandleEvent(TEvent& event) override {
    // Returning early leaves the event uncleared, which the sender sees as a null answer.
    if (event.What != evBroadcast || event.Message.Command != 300) return;
    // Read this before ClearEvent, which rewrites the event to carry the answering view.
    LastInt = event.Message.InfoInt;
    ClearEvent(event);
  }
  long LastInt = 0;
};

TEST(MessageTest, AnAnsweredMessageGivesTheAnswer) {
  TAnswering v;
  int x = 0;
  EXPECT_EQ(Message(&v, evBroadcast, 300, &x), &v);
  EXPECT_EQ(MessageInt(&v, evBroadcast, 300, 42), &v);
  EXPECT_EQ(v.LastInt, 42);
  EXPECT_EQ(Message(&v, evBroadcast, 301, &x), nullptr);
  EXPECT_EQ(MessageInt(&v, evBroadcast, 301, 7), nullptr);
  // Still 42: command 301 was not answered, so its 7 was never stored.
  EXPECT_EQ(v.LastInt, 42);
  // A null receiver is allowed and counts as nobody answering.
  EXPECT_EQ(Message(nullptr, evBroadcast, 300, &x), nullptr);
  EXPECT_EQ(MessageInt(nullptr, evBroadcast, 300, 1), nullptr);
}

}  // namespace
}  // namespace tvtest
