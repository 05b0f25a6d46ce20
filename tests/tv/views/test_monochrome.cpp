// Terminals without colours: the program uses its monochrome palette, in
// which what is selected or focused looks different from what is not.
#include <gtest/gtest.h>

#include <set>

#include "support/menu_fixture.h"
#include "support/views_fixture.h"
#include "tv/backend/colour_map.h"
#include "tv/views/palettes.h"

namespace tvtest {
namespace {

TTermColour Mono(std::uint8_t attr) { return MapAttr(attr, 0); }

TEST(MonochromePalette, SelectedAndFocusedSlotsLookDifferentFromTheirPlainOnes) {
  const TPalette& p = CAppMonochrome();
  ASSERT_EQ(p.Size(), CAppColor().Size());
  const struct {
    int Plain, Selected;
    const char* What;
  } pairs[] = {
      {2, 5, "menu item"},          {4, 7, "menu hot letter"},   {13, 14, "marked row of a blue window"},
      {21, 22, "cyan window row"},  {29, 30, "gray window row"}, {41, 43, "focused button"},
      {42, 43, "default button"},   {47, 48, "cluster item"},    {57, 58, "list item"},
      {50, 51, "label popup item"}, {38, 39, "label"},
  };
  for (const auto& c : pairs) {
    EXPECT_NE(Mono(p[static_cast<std::size_t>(c.Plain)]), Mono(p[static_cast<std::size_t>(c.Selected)])) << c.What;
  }
  // Selections stand out by reverse video, not by a colour the terminal lacks.
  for (int slot : {5, 7, 14, 43, 48, 58}) EXPECT_TRUE(Mono(p[static_cast<std::size_t>(slot)]).Reverse) << slot;
  const std::set<std::uint8_t> renditions = {0x07, 0x0F, 0x70, 0x7F, 0x00};
  for (std::size_t i = 1; i <= p.Size(); ++i) EXPECT_TRUE(renditions.count(p[i])) << i;
}

TEST_F(ViewsTest, AMonochromeTerminalShowsTheSelectedMenuItemReversed) {
  Make(80, 25, [this](TTestApp& a) {
    drv->SetColours(0);
    a.MenuFactory = TestMenuBar;
  });
  EXPECT_EQ(app->GetPalette().Size(), CAppMonochrome().Size());
  EXPECT_EQ(app->GetColor(static_cast<std::uint8_t>(5)), CAppMonochrome()[5]);
  drv->InjectKey(kbAltF);
  Run();
  ASSERT_FALSE(app->SnapCells.empty());
  const TScreenBuffer& s = app->SnapCells.front();
  // The box under "File": "New" selected on row 2, "Open" plain on row 3.
  ASSERT_EQ(app->Snaps.front()[2].substr(3, 3), "New");
  ASSERT_EQ(app->Snaps.front()[3].substr(3, 4), "Open");
  EXPECT_TRUE(Mono(s.At(4, 2).Attr).Reverse);
  EXPECT_FALSE(Mono(s.At(4, 3).Attr).Reverse);
  // The menu bar: "File" is the open menu's title, "Window" plain.
  EXPECT_TRUE(Mono(s.At(2, 0).Attr).Reverse);
  EXPECT_FALSE(Mono(s.At(9, 0).Attr).Reverse);
}

TEST_F(ViewsTest, ColourTerminalsKeepTheColourPalette) {
  Make();
  EXPECT_EQ(app->GetColor(static_cast<std::uint8_t>(5)), CAppColor()[5]);
}

}  // namespace
}  // namespace tvtest
