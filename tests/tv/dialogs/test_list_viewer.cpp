// The list viewer: keys, mouse, wheel, double click, columns and its
// scroll bar.
#include <gtest/gtest.h>

#include "dialogs_test_root.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/list_box.h"
#include "tv/views/commands.h"
#include "tv/views/scroll_bar.h"

namespace tv {
namespace {

using testing::TTestRoot;

// Counts the items the list reports as chosen.
class TChooserDialog : public TDialog {
 public:
  using TDialog::TDialog;
  // The base class handles the event first. The broadcast carries the list itself in InfoPtr, and
  // its Focused is the chosen item; clearing the event marks it as handled.
  void HandleEvent(TEvent& event) override {
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected) {
      Chosen.push_back(static_cast<TListViewer*>(event.Message.InfoPtr)->Focused);
      ClearEvent(event);
    }
  }
  // Grows over several runs of the same dialog, so later checks see the earlier choices as well.
  std::vector<int> Chosen;
};

// Numbered from 0, so an item's text shows its index.
std::vector<std::string> Items(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("item" + std::to_string(i));
  return v;
}

struct Fixture {
  TTestRoot root;
  std::unique_ptr<TChooserDialog> d = std::make_unique<TChooserDialog>(TRect(0, 0, 40, 12), "List");
  // Declared before list, whose initialiser takes this pointer.
  TScrollBar* bar = new TScrollBar(TRect(21, 1, 22, 6));
  TListBox* list = new TListBox(TRect(1, 1, 21, 6), 1, bar);  // 5 rows at y 1..5
  explicit Fixture(int n = 20) {
    d->Insert(bar);
    d->Insert(list);
    list->NewList(Items(n));
    list->Focus();
  }
  void Run() { root.ExecView(d.get()); }
};

TEST(ListViewerTest, KeysMoveTheFocusWithinRange) {
  // With 5 rows, PgDn moves from 0 to 5 and scrolls just enough to show it, rows 1 to 5. At the
  // end, item 19 leaves 15 on top; PgUp from there goes to 14, which becomes the top row.
  struct Case {
    std::vector<std::uint16_t> keys;
    int focused, top;
  } cases[] = {
      {{kbDown}, 1, 0},
      {{kbUp}, 0, 0},
      {{kbDown, kbDown, kbDown, kbDown, kbDown}, 5, 1},
      {{kbPgDn}, 5, 1},
      {{kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn}, 19, 15},
      {{kbEnd}, 19, 15},
      {{kbEnd, kbHome}, 0, 0},
      {{kbCtrlPgDn, kbPgUp}, 14, 14},
  };
  for (const auto& c : cases) {
    Fixture f;
    for (auto k : c.keys) f.root.Key(k);
    f.Run();
    EXPECT_EQ(f.list->Focused, c.focused);
    EXPECT_EQ(f.list->TopItem, c.top);
    // The bar follows the focused item, not the top row.
    EXPECT_EQ(f.bar->Value, c.focused);
  }
}

TEST(ListViewerTest, MouseFocusesAndDoubleClickChooses) {
  Fixture f;
  // The dialog is at (0,0) and the list starts at y 1, so y 3 is item 2.
  f.root.Click(5, 3);  // third row
  f.Run();
  EXPECT_EQ(f.list->Focused, 2);
  EXPECT_TRUE(f.d->Chosen.empty());
  f.root.DoubleClick(5, 4);
  f.Run();
  EXPECT_EQ(f.list->Focused, 3);
  EXPECT_EQ(f.d->Chosen, std::vector<int>{3});
  // Space chooses as well; a click below the last item changes nothing.
  f.root.Type(" ");
  f.Run();
  EXPECT_EQ(f.d->Chosen, (std::vector<int>{3, 3}));
  Fixture small(2);
  // The fifth row would be item 4, but only items 0 and 1 exist.
  small.root.Click(5, 5);
  small.Run();
  EXPECT_EQ(small.list->Focused, 0);
}

TEST(ListViewerTest, DraggingPastTheEdgeScrolls) {
  Fixture f;
  // The press focuses item 4 on the last row. Each automatic event below the list then moves one
  // further, so four of them reach 8 with 4 on top.
  f.root.Mouse(evMouseDown, 5, 5);
  for (int i = 0; i < 4; ++i) f.root.Mouse(evMouseAuto, 5, 8);
  f.root.Mouse(evMouseUp, 5, 8);
  f.Run();
  EXPECT_EQ(f.list->Focused, 8);
  EXPECT_EQ(f.list->TopItem, 4);
}

TEST(ListViewerTest, WheelAndScrollBarMoveTheFocus) {
  Fixture f;
  TEvent wheel;
  wheel.What = evMouseWheel;
  wheel.Mouse.Where = {5, 3};
  // One notch moves the focus by three items.
  wheel.Mouse.Wheel = 1;
  f.root.Inject(wheel);
  f.Run();
  EXPECT_EQ(f.list->Focused, 3);
  // The list follows the bar at once, without the dialog running.
  f.bar->SetValue(12);
  EXPECT_EQ(f.list->Focused, 12);
  // Item 12 is visible in 5 rows only if the top is at least 12 - 4 = 8.
  EXPECT_GE(f.list->TopItem, 8);
}

TEST(ListViewerTest, ColumnsAndDrawing) {
  TTestRoot root;
  TDialog d(TRect(0, 0, 30, 8), "");
  auto* list = new TListBox(TRect(1, 1, 21, 4), 2, nullptr);  // 3 rows, 2 columns
  d.Insert(list);
  root.Insert(&d);
  list->NewList(Items(8));
  list->Focus();
  // Items run down each column, so a step right adds the 3 rows: 0 to 3, and Down makes it 4.
  root.Key(kbRight);
  root.Key(kbDown);
  root.ExecView(&d);
  EXPECT_EQ(list->Focused, 4);
  // From 4 to 7, which lies in the column of items 6 to 8; the top moves on by a whole column,
  // from 0 to 3.
  root.Key(kbRight);  // to the third column: the list scrolls by a column
  root.ExecView(&d);
  EXPECT_EQ(list->Focused, 7);
  EXPECT_EQ(list->TopItem, 3);
  root.Redraw();
  EXPECT_EQ(root.Row(1).substr(1, 21), " item3    \xB3 item6    ");
  EXPECT_EQ(root.Row(2).substr(1, 21), " item4    \xB3 item7    ");
  // Takes the stack dialog out of the root without deleting it.
  root.Delete(&d).release();
}

TEST(ListViewerTest, EmptyListIsSafe) {
  // Focused stays 0 although no item 0 exists, so a count of zero has to be checked before an item
  // is used; a space or double click must report nothing.
  Fixture f(0);
  f.root.Key(kbDown);
  f.root.Key(kbEnd);
  f.root.Type(" ");
  f.root.DoubleClick(5, 2);
  f.Run();
  EXPECT_EQ(f.list->Focused, 0);
  EXPECT_TRUE(f.d->Chosen.empty());
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// A list of several columns and no rows (as a crafted resource file may
// hold one): every key, the wheel and a click go by without a fault.
TEST(ListViewerTest, AListWithoutRowsTakesEveryKeyWithoutAFault) {
  for (int cols : {1, 2, 3}) {
    TTestRoot root;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 12), "Flat");
    // Top and bottom are both 1, so the height is 0 and a column or page holds no items.
    auto* list = new TListBox(TRect(1, 1, 21, 1), cols, nullptr);
    d->Insert(list);
    list->NewList(Items(7));
    list->Focus();
    for (std::uint16_t k : {kbDown, kbEnd, kbPgDn, kbRight, kbLeft, kbPgUp, kbHome, kbUp, kbCtrlPgDn}) root.Key(k);
    root.Click(5, 1);
    root.ExecView(d.get());
    // The focus may end on any of the seven items, but never outside them.
    EXPECT_GE(list->Focused, 0) << cols;
    EXPECT_LT(list->Focused, 7) << cols;
    // Focusing the last item directly must not push the top below 0 either.
    list->FocusItem(6);
    EXPECT_GE(list->TopItem, 0) << cols;
  }
}

}  // namespace
}  // namespace tv
