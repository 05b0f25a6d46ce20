// Groups: Z-order, focus and Tab order, ownership, data records, Valid,
// event phases and mouse routing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tv/views/group.h"
#include "tv/views/screen_buffer.h"

namespace tvtest {
namespace {

using namespace tv;

// A selectable view that logs the events it sees and carries a data field.
class TProbe : public TView {
 public:
  // The log is borrowed and may be null, which turns logging off. A dataSize of 0 gives a view
  // that adds nothing to its group's record.
  TProbe(const TRect& r, std::string name, std::vector<std::string>* log = nullptr, std::size_t dataSize = 0)
      : TView(r), Name(std::move(name)), log_(log), data_(dataSize, 0) {
    Options |= ofSelectable;
  }
  std::string Name;
  // The answer Valid gives to every command, whichever one is asked about.
  bool Agrees = true;
  bool ClearsKeys = false;
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    // The base class may use up the event, as with a click that only selects the view. Such events
    // are not logged.
    if (e.What == evNothing) return;
    // Logged before the key is cleared, so a view that swallows a key still shows up in the log.
    if (log_) log_->push_back(Name);
    if (ClearsKeys && e.What == evKeyDown) ClearEvent(e);
  }
  bool Valid(std::uint16_t) override { return Agrees; }
  std::size_t DataSize() override { return data_.size(); }
  void GetData(void* rec) override {
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!data_.empty()) std::memcpy(rec, data_.data(), data_.size());
  }
  void SetData(const void* rec) override {
    if (!data_.empty()) std::memcpy(data_.data(), rec, data_.size());
  }
  std::vector<std::uint8_t>& Data() { return data_; }

 private:
  std::vector<std::string>* log_;
  std::vector<std::uint8_t> data_;
};

class GroupTest : public ::testing::Test {
 protected:
  // Declared before root so that it is destroyed after the group that draws into it.
  TScreenBuffer screen{30, 10};
  TGroup root{TRect(0, 0, 30, 10)};
  std::vector<std::string> log;
  void SetUp() override {
    root.SetScreenBuffer(&screen);
    // The root has no owner to give it these states. Without sfFocused here, its current subview
    // would not become focused either.
    root.State |= sfSelected | sfFocused | sfActive;
  }
  // The group owns the new view; the returned pointer is only good while the view is alive.
  TProbe* Add(const std::string& name, const TRect& r = TRect(0, 0, 5, 1), std::size_t dataSize = 0) {
    auto* p = new TProbe(r, name, &log, dataSize);
    root.Insert(p);
    return p;
  }
};

TEST_F(GroupTest, InsertPutsInFrontAndTheFrontSelectableBecomesCurrent) {
  TProbe* a = Add("a");
  TProbe* b = Add("b");
  EXPECT_EQ(root.First(), b);
  EXPECT_EQ(root.Last(), a);
  EXPECT_EQ(root.Current, b);
  EXPECT_TRUE(b->GetState(sfSelected | sfFocused));
  EXPECT_FALSE(a->GetState(sfSelected));
  EXPECT_FALSE(a->GetState(sfFocused));
}

TEST_F(GroupTest, TabOrderIsInsertionOrderAndWraps) {
  TProbe* a = Add("a");
  TProbe* b = Add("b");
  TProbe* c = Add("c");
  ASSERT_EQ(root.Current, c);
  std::vector<TView*> visited;
  // The front view c is current at the start, so four steps give a, b, c and then a again.
  for (int i = 0; i < 4; ++i) {
    root.FocusNext(false);
    visited.push_back(root.Current);
  }
  EXPECT_EQ(visited, (std::vector<TView*>{a, b, c, a}));
  root.FocusNext(true);
  EXPECT_EQ(root.Current, c);
  EXPECT_TRUE(c->GetState(sfFocused));
  EXPECT_FALSE(a->GetState(sfFocused));
}

TEST_F(GroupTest, TabSkipsDisabledAndHiddenViews) {
  TProbe* a = Add("a");
  TProbe* b = Add("b");
  TProbe* c = Add("c");
  b->SetState(sfDisabled, true);
  c->Hide();
  // With b disabled and c hidden, a is the only candidate, so the search comes back round to it.
  a->Select();
  root.FocusNext(false);
  EXPECT_EQ(root.Current, a);
}

TEST_F(GroupTest, DeleteHandsTheViewBackAndPicksAnotherCurrent) {
  TProbe* a = Add("a");
  TProbe* b = Add("b");
  // Ownership passes to got, which keeps b alive for the checks below and frees it at the end of
  // the test.
  std::unique_ptr<TView> got = root.Delete(b);
  EXPECT_EQ(got.get(), b);
  EXPECT_EQ(b->Owner, nullptr);
  EXPECT_EQ(root.SubViewCount(), 1);
  EXPECT_EQ(root.Current, a);
  EXPECT_EQ(root.Delete(b), nullptr);  // not a subview any more
}

TEST_F(GroupTest, DestroyingAnInsertedViewTakesItOut) {
  TProbe* a = Add("a");
  TProbe* b = Add("b");
  // Deleted directly, not through the group: the destructor must unlink the view, or root would
  // keep a dangling pointer.
  delete b;
  EXPECT_EQ(root.SubViewCount(), 1);
  EXPECT_EQ(root.Current, a);
}

TEST_F(GroupTest, PutInFrontOfReordersWithoutLosingViews) {
  TProbe* a = Add("a");
  TProbe* b = Add("b");
  TProbe* c = Add("c");
  // From front to back the order is c, b, a. MakeFirst makes it a, c, b, and a null target then
  // sends c to the back: a, b, c.
  a->MakeFirst();
  EXPECT_EQ(root.First(), a);
  c->PutInFrontOf(nullptr);
  EXPECT_EQ(root.Last(), c);
  EXPECT_EQ(root.At(1), b);
  EXPECT_EQ(root.SubViewCount(), 3);
}

TEST_F(GroupTest, DataRecordsPassThroughTheSubviewsInInsertionOrder) {
  TProbe* a = Add("a", TRect(0, 0, 1, 1), 2);
  TProbe* b = Add("b", TRect(0, 1, 1, 2), 1);
  Add("c");  // no data
  // 2 + 1 + 0 bytes. The first two belong to a and the third to b, although b is in front of a.
  EXPECT_EQ(root.DataSize(), 3u);
  const std::uint8_t in[3] = {1, 2, 3};
  root.SetData(in);
  EXPECT_EQ(a->Data(), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(b->Data(), (std::vector<std::uint8_t>{3}));
  b->Data()[0] = 9;
  std::uint8_t out[3] = {};
  root.GetData(out);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2], 9);
}

TEST_F(GroupTest, ValidNeedsEverySubview) {
  Add("a");
  TProbe* b = Add("b");
  EXPECT_TRUE(root.Valid(cmQuit));
  b->Agrees = false;
  EXPECT_FALSE(root.Valid(cmQuit));
  // Focus may leave unless the current view validates itself.
  EXPECT_TRUE(root.Valid(cmReleasedFocus));
  // b was inserted last and is current, so its refusal now counts for cmReleasedFocus too.
  b->Options |= ofValidate;
  EXPECT_FALSE(root.Valid(cmReleasedFocus));
}

TEST_F(GroupTest, KeysGoThroughPreProcessFocusedAndPostProcess) {
  TProbe* post = Add("post");
  // Assigned, not or-ed, so ofSelectable goes as well and the view takes part only in its own
  // phase.
  post->Options = ofPostProcess;
  TProbe* pre = Add("pre");
  pre->Options = ofPreProcess;
  TProbe* focused = Add("focused");
  ASSERT_EQ(root.Current, focused);
  TEvent e = TEvent::Key(kbEnter);
  root.HandleEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused", "post"}));
  log.clear();
  // A key cleared in the first phase must reach neither the focused view nor the last phase.
  pre->ClearsKeys = true;
  e = TEvent::Key(kbEnter);
  root.HandleEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"pre"}));
}

TEST_F(GroupTest, MouseGoesToTheFrontViewUnderIt) {
  TProbe* back = Add("back", TRect(0, 0, 10, 5));
  TProbe* front = Add("front", TRect(5, 2, 15, 8));
  TEvent e;
  e.What = evMouseDown;
  // (6, 3) lies inside both views, while (1, 1) below is only inside back.
  e.Mouse.Where = {6, 3};
  root.HandleEvent(e);
  // Set again because handling the first click may have cleared the event.
  e.What = evMouseDown;
  e.Mouse.Where = {1, 1};
  root.HandleEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"front"}));  // the first click on back only selects it
  EXPECT_EQ(root.Current, back);
  (void)front;
}

TEST_F(GroupTest, DisabledViewsGetNoKeys) {
  TProbe* a = Add("a");
  a->SetState(sfDisabled, true);
  TEvent e = TEvent::Key('x');
  root.HandleEvent(e);
  EXPECT_TRUE(log.empty());
}

TEST_F(GroupTest, CoordinatesConvertThroughTheOwners) {
  auto* inner = new TGroup(TRect(3, 2, 20, 9));
  root.Insert(inner);
  auto* v = new TProbe(TRect(4, 1, 8, 3), "v");
  inner->Insert(v);
  // Each owner adds its origin: 3 + 4 + 1 = 8 across and 2 + 1 + 1 = 4 down.
  EXPECT_EQ(v->MakeGlobal({1, 1}), (TPoint{8, 4}));
  EXPECT_EQ(v->MakeLocal({8, 4}), (TPoint{1, 1}));
  EXPECT_TRUE(v->MouseInView({7, 3}));
  // The right edge is exclusive: the view covers global columns 7 to 10, and 3 + 8 = 11 is just
  // outside.
  EXPECT_FALSE(v->MouseInView({11, 3}));
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

// Counts its draws.
class TCounted : public TView {
 public:
  explicit TCounted(const TRect& r) : TView(r) {}
  int Draws = 0;
  void Draw() override {
    ++Draws;
    TView::Draw();
  }
};

TEST_F(GroupTest, LockDefersDrawingToOneRedrawAtUnlock) {
  auto* v = new TCounted(TRect(0, 0, 5, 2));
  root.Insert(v);
  // Inserting may already have drawn the view, so counting starts afresh here.
  v->Draws = 0;
  root.Lock();
  // Locks nest: the first Unlock only lowers the count, and the second one does the single redraw
  // for both DrawView calls.
  root.Lock();
  v->DrawView();
  v->DrawView();
  root.Unlock();
  EXPECT_EQ(v->Draws, 0);
  root.Unlock();
  EXPECT_EQ(v->Draws, 1);
  root.Lock();
  root.Unlock();  // nothing asked for: nothing drawn
  EXPECT_EQ(v->Draws, 1);
}

TEST_F(GroupTest, ExposedKnowsWhenAViewIsCoveredOrOutside) {
  auto* back = new TCounted(TRect(0, 0, 5, 2));
  root.Insert(back);
  EXPECT_TRUE(back->Exposed());
  auto* cover = new TCounted(TRect(0, 0, 10, 5));
  root.Insert(cover);
  EXPECT_FALSE(back->Exposed());
  EXPECT_TRUE(cover->ExposedAt(9, 4));
  // The cover now starts at column 3, so columns 0 to 2 of back are visible again. One visible
  // cell is enough for Exposed.
  cover->MoveTo(3, 0);
  EXPECT_TRUE(back->Exposed());
  EXPECT_TRUE(back->ExposedAt(2, 1));
  EXPECT_FALSE(back->ExposedAt(3, 1));
  // Column 40 is beyond the 30 columns of the root, so nothing of this view can show.
  auto* outside = new TCounted(TRect(40, 0, 45, 2));
  root.Insert(outside);
  EXPECT_FALSE(outside->Exposed());
}

}  // namespace
}  // namespace tvtest
