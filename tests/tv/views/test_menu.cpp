// The menu bar and its boxes: keys, hot letters, short-cuts, the mouse,
// sub-menus and disabled items.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"
#include "support/views_fixture.h"

namespace tvtest {
namespace {

class MenuTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    Make(80, 25, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  }
  void Keys(std::initializer_list<std::uint16_t> keys) {
    for (auto k : keys) drv->InjectKey(k);
  }
  const std::vector<std::string>& FirstSnap() { return app->Snaps.front(); }
};

TEST_F(MenuTest, BarShowsTheMenusWithRedHotLetters) {
  Run();
  EXPECT_EQ(Row(0).substr(0, 21), " File  Window  Help  ");
  EXPECT_EQ(AttrAt(1, 0), 0x74);
  EXPECT_EQ(AttrAt(2, 0), 0x70);
}

TEST_F(MenuTest, F10ThenArrowsAndEnterChooseAnItem) {
  Keys({kbF10, kbDown, kbDown, kbEnter});
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmOpenT}));
}

TEST_F(MenuTest, OpenBoxIsDrawnBelowItsMenuWithShortCutsAndShadow) {
  Keys({kbF10, kbDown});
  Run();
  ASSERT_FALSE(app->Snaps.empty());
  const auto& rows = FirstSnap();
  EXPECT_EQ(static_cast<std::uint8_t>(rows[1][0]), 0xDA);
  EXPECT_NE(rows[2].find("New"), std::string::npos);
  EXPECT_NE(rows[2].find("F2"), std::string::npos);
  EXPECT_NE(rows[5].find("Exit"), std::string::npos);
  EXPECT_EQ(static_cast<std::uint8_t>(rows[4][0]), 0xC3);  // the separator
  EXPECT_EQ(rows[6][0], static_cast<char>(0xC0));
  // After the menu closed the desktop is whole again.
  EXPECT_EQ(CharAt(1, 2), 0xB0);
}

TEST_F(MenuTest, SelectedItemIsBlackOnGreenWithRedHotLetter) {
  Keys({kbF10, kbDown});
  Run();
  ASSERT_FALSE(app->SnapCells.empty());
  const TScreenBuffer& c = app->SnapCells.front();
  int x = static_cast<int>(FirstSnap()[2].find("New"));
  EXPECT_EQ(c.At(x, 2).Attr, 0x24);
  EXPECT_EQ(c.At(x + 1, 2).Attr, 0x20);
  EXPECT_EQ(c.At(x, 3).Attr, 0x74);  // Open: not selected
  EXPECT_EQ(c.At(x + 1, 3).Attr, 0x70);
  EXPECT_EQ(c.At(1, 0).Attr, 0x24);  // File on the bar
  // The box casts a shadow on the desktop.
  EXPECT_EQ(c.At(1, 7).Attr, 0x71);
  EXPECT_EQ(c.At(3, 7).Attr, shadowAttr);
  // Closed again at the end.
  EXPECT_EQ(AttrAt(1, 0), 0x74);
}

TEST_F(MenuTest, AltHotLetterOpensTheMenuAndLettersChoose) {
  Keys({kbAltF});
  drv->InjectChar('o');
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmOpenT}));
}

TEST_F(MenuTest, RightAndLeftMoveBetweenMenus) {
  Keys({kbAltF, kbRight, kbDown, kbEnter});  // Window: Tile -> Zap
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmZap}));
  app->Commands.clear();
  Keys({kbAltW, kbLeft, kbEnter});  // back on File: New
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmNewT}));
}

TEST_F(MenuTest, SubMenusOpenWithRightAndEnter) {
  Keys({kbAltW, kbEnd, kbRight, kbEnter});
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmDeep}));
}

TEST_F(MenuTest, EscClosesTheBoxThenTheBar) {
  Keys({kbF10, kbDown, kbEsc, kbEsc});
  drv->InjectChar('o');  // after the menu: no longer a hot letter
  Run();
  EXPECT_TRUE(app->Commands.empty());
  EXPECT_EQ(AttrAt(1, 0), 0x74);
}

TEST_F(MenuTest, ShortCutKeysWorkWithoutOpeningTheMenu) {
  Keys({kbF2});
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmNewT}));
}

TEST_F(MenuTest, DisabledItemsAreDimAndCannotBeChosen) {
  TView::DisableCommand(cmOpenT);
  TView::DisableCommand(cmNewT);
  Keys({kbF10, kbDown, kbDown, kbEnter, kbEsc, kbEsc, kbF2});
  Run();
  EXPECT_TRUE(app->Commands.empty());
  Keys({kbF10, kbDown, kbDown});
  std::size_t k = app->SnapCells.size();
  Run();
  ASSERT_GT(app->SnapCells.size(), k);
  const TScreenBuffer& c = app->SnapCells[k];  // the first idle: the box is open
  int x = static_cast<int>(app->Snaps[k][3].find("Open"));
  ASSERT_GT(x, 0);
  EXPECT_EQ(c.At(x, 3).Attr, 0x28);  // selected and disabled
  EXPECT_EQ(c.At(x, 2).Attr, 0x78);  // New: disabled
  EXPECT_EQ(c.At(x, 5).Attr, 0x70);  // E of Exit: enabled, not hot
}

TEST_F(MenuTest, EnablingACommandUndimsItsItem) {
  TView::DisableCommand(cmNewT);
  Run();
  TView::EnableCommand(cmNewT);
  Keys({kbF10, kbDown});
  std::size_t k = app->SnapCells.size();
  Run();
  ASSERT_GT(app->SnapCells.size(), k);
  const TScreenBuffer& c = app->SnapCells[k];
  int x = static_cast<int>(app->Snaps[k][2].find("New"));
  ASSERT_GT(x, 0);
  EXPECT_EQ(c.At(x + 1, 2).Attr, 0x20);
}

TEST_F(MenuTest, MouseClicksOpenMenusAndChooseItems) {
  // "Window" sits at columns 6..13 of the bar; its box lists Tile, Zap, Sub.
  drv->InjectMouseDown(8, 0);
  drv->InjectMouseUp(8, 0);
  drv->InjectMouseDown(9, 3);  // Zap
  drv->InjectMouseUp(9, 3);
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmZap}));
}

TEST_F(MenuTest, DraggingAlongTheBarSwitchesMenus) {
  drv->InjectMouseDown(2, 0);                 // File
  drv->InjectMouseMove(16, 0, mbLeftButton);  // over Help
  drv->InjectMouseMove(16, 2, mbLeftButton);  // About
  drv->InjectMouseUp(16, 2);
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmAboutT}));
}

TEST_F(MenuTest, ClickOutsideClosesTheMenu) {
  drv->InjectMouseDown(2, 0);
  drv->InjectMouseUp(2, 0);
  drv->InjectMouseDown(60, 15);
  drv->InjectMouseUp(60, 15);
  Keys({kbEnter});
  Run();
  EXPECT_TRUE(app->Commands.empty());
}

TEST_F(MenuTest, BoxesStayOnASmallScreen) {
  drv->Resize(20, 5);
  Keys({kbAltH, kbDown});  // Help's box would start at column 14
  Run();
  ASSERT_FALSE(app->Snaps.empty());
  for (const auto& rows : app->Snaps) ASSERT_EQ(rows.size(), 5u);
  EXPECT_NE(app->Snaps.front()[2].find("About"), std::string::npos);
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

TEST_F(ViewsTest, HotLettersMatchAccentedLettersInEitherCase) {
  Make(80, 25, [](TTestApp& a) {
    a.MenuFactory = [](const TRect& r) {
      return new TMenuBar(
          TRect(r.A.X, r.A.Y, r.B.X, r.A.Y + 1),
          MakeMenu(NewSubMenu("~D~atei", hcNoContext,
                              MakeMenu(NewItem("~S~chreiben", "", kbNoKey, 300), NewItem("\x99"
                                                                                         "ffnen ~\x94~",
                                                                                         "", kbNoKey, 301)))));
    };
  });
  drv->InjectKey(kbAltD);
  drv->InjectChar(0x94);  // lower-case o umlaut chooses the item marked with it
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{301}));
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

TEST_F(ViewsTest, AClickOnTheEmptyBarOpensNothing) {
  Make(80, 25, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  drv->InjectMouseDown(60, 0);
  drv->InjectMouseUp(60, 0);
  drv->InjectKey(kbEnter);
  Run();
  EXPECT_TRUE(app->Commands.empty());
  ASSERT_FALSE(app->SnapCells.empty());
  EXPECT_EQ(app->SnapCells.front().At(1, 0).Attr, 0x74);  // no menu highlighted
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

TEST_F(ViewsTest, StatusLineKeysCloseAnOpenMenuAndAct) {
  Make(80, 25, [](TTestApp& a) {
    a.MenuFactory = TestMenuBar;
    a.StatusFactory = TestStatusLine;
  });
  drv->InjectKey(kbF10);
  drv->InjectKey(kbDown);
  drv->InjectKey(kbF3);  // the status line's "F3 Open"
  Run();
  EXPECT_EQ(app->Commands, (std::vector<std::uint16_t>{cmOpenT}));
}

TEST_F(ViewsTest, F10ClosesTheMenuItOpened) {
  Make(80, 25, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  drv->InjectKey(kbF10);
  drv->InjectKey(kbF10);
  drv->InjectKey(kbEnter);  // would choose New if the menu were still open
  Run();
  EXPECT_TRUE(app->Commands.empty());
}

TEST_F(ViewsTest, AnEmptyMenuBarStillLetsAltXQuit) {
  Make();
  drv->InjectKey(kbF10);
  drv->InjectKey(kbDown);
  drv->InjectKey(kbEnter);
  drv->InjectKey(kbAltX);
  EXPECT_EQ(app->Execute(), cmQuit);
}

}  // namespace
}  // namespace tvtest

namespace tvtest {
namespace {

// Screens too small for the menus: the bar scrolls to the menu in use, a
// box taller than the screen scrolls to its item, and neither is cut.
TEST_F(ViewsTest, ANarrowBarScrollsToTheMenuInUse) {
  Make(16, 12, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  Run();
  EXPECT_EQ(Row(0), " File  Window  \x10");  // Help out of sight, an arrow says so
  app->Snaps.clear();
  drv->InjectKey(kbAltH);
  Run();
  const std::vector<std::string>& rows = app->Snaps.front();
  EXPECT_EQ(static_cast<std::uint8_t>(rows[0][0]), 0x11) << rows[0];
  EXPECT_NE(rows[0].find("Help"), std::string::npos) << rows[0];
  EXPECT_NE(rows[2].find("About"), std::string::npos) << rows[2];
  EXPECT_EQ(Row(0), " File  Window  \x10");  // back at the start once closed
}

TEST_F(ViewsTest, ABoxTallerThanTheScreenScrollsToItsItem) {
  Make(30, 5, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  drv->InjectKey(kbAltF);
  Run();
  const std::vector<std::string>& first = app->Snaps.front();
  EXPECT_NE(first[1].find("New"), std::string::npos) << first[1];
  EXPECT_NE(first[2].find("Open"), std::string::npos) << first[2];
  EXPECT_EQ(static_cast<std::uint8_t>(first[4][first[4].find('\xD9') - 2]), 0x1F);  // more below
  app->Snaps.clear();
  drv->InjectKey(kbAltF);
  drv->InjectKey(kbEnd);
  Run();
  const std::vector<std::string>& last = app->Snaps.front();
  EXPECT_NE(last[3].find("Exit"), std::string::npos) << last[3];
  EXPECT_EQ(static_cast<std::uint8_t>(last[0][last[0].find('\xBF') - 2]), 0x1E);  // more above
  drv->InjectKey(kbAltF);
  drv->InjectKey(kbEnd);
  drv->InjectKey(kbEnter);
  Run();
  EXPECT_EQ(app->EndState, cmQuit);  // the item scrolled to is the one chosen
}

TEST_F(ViewsTest, ABoxWiderThanTheScreenDropsShortCutsThatDoNotFit) {
  Make(14, 12, [](TTestApp& a) { a.MenuFactory = TestMenuBar; });
  drv->InjectKey(kbAltF);
  Run();
  const std::vector<std::string>& rows = app->Snaps.front();
  EXPECT_EQ(static_cast<std::uint8_t>(rows[1][0]), 0xDA) << rows[1];
  EXPECT_EQ(static_cast<std::uint8_t>(rows[1][13]), 0xBF) << rows[1];
  EXPECT_NE(rows[2].find("New   F2"), std::string::npos) << rows[2];  // room for this one
  EXPECT_NE(rows[5].find("Exit"), std::string::npos) << rows[5];
  EXPECT_EQ(rows[5].find("Alt-X"), std::string::npos) << rows[5];  // not for this one
}

}  // namespace
}  // namespace tvtest
