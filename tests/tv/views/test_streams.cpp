// Stream forms of views, windows, menus and the status line.
#include <gtest/gtest.h>

#include <memory>

#include "support/menu_fixture.h"
#include "tv/objects/stream_register.h"
#include "tv/objects/streams.h"
#include "tv/views/menu_box.h"
#include "tv/views/scroller.h"
#include "tv/views/view_streams.h"
#include "tv/views/window.h"

namespace tvtest {
namespace {

// Each test writes an object to a memory stream, reads it back and compares the result with the
// original. RoundTrip does the write, the rewind and the read, and hands the caller ownership of
// the new object; one of the wrong type is deleted and comes back as null, so tests assert the
// pointer first. StreamsTest registers the views, the app and the menus before each test, because
// reading looks classes up by their registered ids. The last test reads half a stream and expects
// an error.
template <class T>
std::unique_ptr<T> RoundTrip(const TObject* obj) {
  TMemoryStream s;
  s.Put(obj);
  EXPECT_TRUE(s.Ok());
  s.Seek(0);
  TObject* back = s.Get();
  EXPECT_TRUE(s.Ok());
  auto* t = dynamic_cast<T*>(back);
  if (!t) delete back;
  return std::unique_ptr<T>(t);
}

class StreamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterViews();
    RegisterApp();
    RegisterMenus();
  }
};

// SetUp has registered both groups already, so these calls are repeats, and the ids must still be
// found afterwards.
TEST_F(StreamsTest, RegisteringTwiceIsHarmless) {
  RegisterViews();
  RegisterMenus();
  EXPECT_NE(FindStreamRec(idWindow), nullptr);
  EXPECT_NE(FindStreamRec(idStatusLine), nullptr);
}

TEST_F(StreamsTest, WindowKeepsItsFrameAndTheScrollerItsBars) {
  TWindow w(TRect(2, 3, 42, 13), "Prog", 4);
  w.Flags = wfMove | wfClose;
  TScrollBar* v = w.StandardScrollBar(sbVertical);
  TScrollBar* h = w.StandardScrollBar(sbHorizontal);
  auto* s = new TScroller(TRect(1, 1, 39, 9), h, v);
  w.Insert(s);
  s->SetLimit(255, 30);
  auto back = RoundTrip<TWindow>(&w);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Title, "Prog");
  EXPECT_EQ(back->Number, 4);
  EXPECT_EQ(back->Flags, wfMove | wfClose);
  EXPECT_EQ(back->GetBounds(), TRect(2, 3, 42, 13));
  // Subviews keep their order of insertion: frame, vertical bar, horizontal bar, scroller. The
  // pointer checks below rely on these indexes.
  ASSERT_EQ(back->SubViewCount(), 4);
  EXPECT_EQ(back->Frame, back->At(0));
  auto* bs = dynamic_cast<TScroller*>(back->At(3));
  ASSERT_TRUE(bs);
  EXPECT_EQ(bs->VScrollBar, back->At(1));
  EXPECT_EQ(bs->HScrollBar, back->At(2));
  EXPECT_EQ(bs->Limit, (TPoint{255, 30}));
  // The scroller is 8 rows high (1 to 9), so 30 lines leave 30 - 8 = 22 as the last position.
  EXPECT_EQ(bs->VScrollBar->Max, 22);
  EXPECT_EQ(bs->Owner, back.get());
  // The scroller was current and comes back selected.
  EXPECT_EQ(back->Current, bs);
  EXPECT_TRUE(bs->GetState(sfSelected));
}

TEST_F(StreamsTest, MenuBarKeepsItsTree) {
  std::unique_ptr<TMenuBar> bar(TestMenuBar(TRect(0, 0, 80, 25)));
  auto back = RoundTrip<TMenuBar>(bar.get());
  ASSERT_TRUE(back && back->Menu);
  ASSERT_EQ(back->Menu->Count(), 3);
  TMenu* file = back->Menu->At(0)->SubMenu.get();
  ASSERT_TRUE(file);
  EXPECT_EQ(back->Menu->At(0)->Name, "~F~ile");
  EXPECT_EQ(file->At(0)->Param, "F2");
  EXPECT_EQ(file->At(0)->KeyCode, kbF2);
  EXPECT_EQ(file->At(1)->Command, cmOpenT);
  EXPECT_TRUE(file->At(2)->IsLine());
  // Default must point at the item in the new menu itself, not at an equal copy.
  EXPECT_EQ(file->Default, file->At(0));
  TMenu* sub = back->Menu->At(1)->SubMenu->At(2)->SubMenu.get();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->At(0)->Command, cmDeep);
}

TEST_F(StreamsTest, StatusLineKeepsItsDefinitions) {
  std::unique_ptr<TStatusLine> sl(TestStatusLine(TRect(0, 0, 80, 25)));
  auto back = RoundTrip<TStatusLine>(sl.get());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Defs.size(), 1u);
  EXPECT_EQ(back->Defs[0].Max, 0xFFFF);
  EXPECT_EQ(back->Defs[0].Items[0].Text, "~Alt-X~ Exit");
  EXPECT_EQ(back->Defs[0].Items[1].KeyCode, kbF3);
  EXPECT_EQ(back->Defs[0].Items[1].Command, cmOpenT);
  EXPECT_EQ(back->Origin.Y, 24);
}

TEST_F(StreamsTest, TruncatedMenuStreamFailsCleanly) {
  std::unique_ptr<TMenuBar> bar(TestMenuBar(TRect(0, 0, 80, 25)));
  TMemoryStream s;
  s.Put(bar.get());
  std::string data = s.Data().substr(0, s.Data().size() / 2);
  TMemoryStream cut(data);
  // The smart pointer frees whatever the failed read still returns.
  std::unique_ptr<TObject> back(cut.Get());
  EXPECT_FALSE(cut.Ok());
}

}  // namespace
}  // namespace tvtest
