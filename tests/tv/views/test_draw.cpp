// Drawing: palettes mapped through the owners, clipping, views in front,
// shadows.
#include <gtest/gtest.h>

#include "support/views_fixture.h"
#include "tv/views/draw_buffer.h"
#include "tv/views/group.h"
#include "tv/views/palettes.h"
#include "tv/views/screen_buffer.h"
#include "tv/views/scroller.h"

namespace tvtest {
namespace {

// Fills itself with one character in one colour index.
class TFill : public TView {
 public:
  TFill(const TRect& r, char c, std::uint8_t color) : TView(r), c_(c), color_(color) {}
  void Draw() override {
    for (int y = 0; y < Size.Y; ++y) WriteChar(0, y, static_cast<std::uint8_t>(c_), color_, Size.X);
  }

 private:
  char c_;
  std::uint8_t color_;
};

// Text in the scroller's normal and selected colours.
class TTextView : public TScroller {
 public:
  explicit TTextView(const TRect& r) : TScroller(r, nullptr, nullptr) {}
  void Draw() override {
    TView::Draw();
    WriteStr(0, 0, "Norm", 1);
    WriteStr(0, 1, "Sel", 2);
  }
};

struct TRootGroup {
  TScreenBuffer screen{20, 10};
  TGroup root{TRect(0, 0, 20, 10)};
  TRootGroup() { root.SetScreenBuffer(&screen); }
  std::string Row(int y) const {
    std::string s;
    for (int x = 0; x < screen.Width; ++x) s += static_cast<char>(screen.At(x, y).Ch);
    return s;
  }
};

TEST_F(ViewsTest, ScrollerTextInBlueWindowIsYellowOnBlueAndSelectedBlueOnGrey) {
  Make();
  TWindow* w = AddWindow(TRect(5, 3, 35, 13), "Text", 1);
  w->Insert(new TTextView(TRect(1, 1, 29, 9)));
  Run();
  // Window interior (1,1) is screen (6, 5): desktop starts on row 1.
  EXPECT_EQ(CharAt(6, 5), 'N');
  EXPECT_EQ(AttrAt(6, 5), 0x1E);
  EXPECT_EQ(CharAt(6, 6), 'S');
  EXPECT_EQ(AttrAt(6, 6), 0x71);
}

struct TFrameColourCase {
  int Palette;
  std::uint8_t ActiveFrame;
};

class FrameColour : public ViewsTest, public ::testing::WithParamInterface<TFrameColourCase> {};

TEST_P(FrameColour, ActiveFrameUsesTheWindowRange) {
  Make();
  auto* w = new TWindow(TRect(0, 0, 20, 8), "W", 0);
  w->Palette = GetParam().Palette;
  app->InsertWindow(w);
  Run();
  EXPECT_EQ(CharAt(0, 1), 0xC9);  // double line: the active window
  EXPECT_EQ(AttrAt(0, 1), GetParam().ActiveFrame);
}

INSTANTIATE_TEST_SUITE_P(Palettes, FrameColour,
                         ::testing::Values(TFrameColourCase{wpBlueWindow, 0x1F}, TFrameColourCase{wpCyanWindow, 0x3F},
                                           TFrameColourCase{wpGrayWindow, 0x7F}));

TEST_F(ViewsTest, DesktopMenuBarAndStatusLineUseTheirSlots) {
  Make();
  Run();
  EXPECT_EQ(CharAt(10, 10), 0xB0);
  EXPECT_EQ(AttrAt(10, 10), 0x71);
  EXPECT_EQ(AttrAt(5, 0), 0x70);
  // "~Alt-X~ Exit": the hot part red on light grey.
  EXPECT_EQ(Row(24).substr(0, 12), " Alt-X Exit ");
  EXPECT_EQ(AttrAt(1, 24), 0x74);
  EXPECT_EQ(AttrAt(7, 24), 0x70);
}

TEST_F(ViewsTest, ColourIndexOutsideThePaletteShowsTheErrorAttribute) {
  Make();
  TWindow* w = AddWindow(TRect(0, 0, 20, 8), "W", 0);
  auto* v = new TFill(TRect(1, 1, 3, 2), 'x', 9);  // the window palette has 8 entries
  w->Insert(v);
  EXPECT_EQ(v->GetColor(std::uint8_t{9}), errorAttr);
  EXPECT_EQ(v->GetColor(std::uint8_t{1}), 0x17);  // passive frame slot of the blue window
}

TEST(DrawBuffer, TildesSwitchToTheHotAttribute) {
  TDrawBuffer b;
  EXPECT_EQ(b.MoveCStr(1, "~A~bc", MakeAttrPair(0x70, 0x74)), 3);
  EXPECT_EQ(b[1].Ch, 'A');
  EXPECT_EQ(b[1].Attr, 0x74);
  EXPECT_EQ(b[2].Ch, 'b');
  EXPECT_EQ(b[2].Attr, 0x70);
  EXPECT_EQ(CStrLen("~A~bc"), 3);
}

TEST(Drawing, WritesAreClippedToTheView) {
  TRootGroup g;
  auto* v = new TFill(TRect(2, 2, 5, 3), ' ', 7);
  g.root.Insert(v);
  v->WriteStr(-1, 0, "ABCDE", 7);
  EXPECT_EQ(g.Row(2).substr(0, 7), "  BCD  ");
  v->WriteStr(0, 1, "Z", 7);  // below the view
  EXPECT_EQ(g.Row(3), std::string(20, ' '));
}

TEST(Drawing, ViewsInFrontHideAndTheirShadowsDarken) {
  TRootGroup g;
  auto* back = new TFill(TRect(0, 0, 20, 10), 'b', 0x07);
  auto* front = new TFill(TRect(2, 2, 6, 4), 'f', 0x1F);
  front->State |= sfShadow;
  g.root.Insert(back);
  g.root.Insert(front);
  g.root.DrawView();
  back->DrawView();  // drawing the back again must not paint over the front
  EXPECT_EQ(g.Row(2).substr(0, 8), "bbffffbb");
  EXPECT_EQ(g.screen.At(2, 2).Attr, 0x1F);
  // Right shadow: two columns, from the second row down one further.
  EXPECT_EQ(g.screen.At(6, 2).Attr, 0x07);
  EXPECT_EQ(g.screen.At(6, 3).Attr, shadowAttr);
  EXPECT_EQ(g.screen.At(7, 4).Attr, shadowAttr);
  EXPECT_EQ(g.screen.At(6, 3).Ch, 'b');
  // Bottom shadow starts two columns in.
  EXPECT_EQ(g.screen.At(3, 4).Attr, 0x07);
  EXPECT_EQ(g.screen.At(4, 4).Attr, shadowAttr);
  EXPECT_EQ(g.screen.At(8, 3).Attr, 0x07);
}

TEST(Drawing, HiddenViewsAndHiddenOwnersDrawNothing) {
  TRootGroup g;
  auto* inner = new TGroup(TRect(0, 0, 10, 5));
  auto* v = new TFill(TRect(0, 0, 3, 1), 'x', 7);
  inner->Insert(v);
  inner->Hide();
  g.root.Insert(inner);
  v->DrawView();
  EXPECT_EQ(g.Row(0), std::string(20, ' '));
  inner->Show();
  EXPECT_EQ(g.Row(0).substr(0, 4), "xxx ");
}

}  // namespace
}  // namespace tvtest
