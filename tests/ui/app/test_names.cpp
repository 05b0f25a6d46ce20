// Generated names and window numbers.
#include "support/app_fixture.h"
#include "ui/app/globals.h"
#include "ui/app/names.h"

namespace uitest {
namespace {

// Checks generated file names and window numbers, first on the plain functions and then on real
// windows. The name counter only moves on, wrapping after 255, while a number becomes free again
// when its window closes, so name and number drift apart. OpenWn holds the taken numbers as bits.
TEST(Names, GeneratedNames) {
  struct {
    int counter;
    const char* name;
    int next;
  } cases[] = {{0, "NONAME00.SBS", 1},
               {7, "NONAME07.SBS", 8},
               {10, "NONAME10.SBS", 11},
               {100, "NONAME100.SBS", 101},
               {255, "NONAME255.SBS", 0}};
  for (const auto& c : cases) {
    std::uint8_t n = static_cast<std::uint8_t>(c.counter);
    EXPECT_EQ(ui::NextNoName(n), c.name);
    EXPECT_EQ(n, c.next);
  }
}

TEST(Names, LowestFreeWindowNumber) {
  // Bit 0 stands for window 1: 0b101 has 1 and 3 taken and gives 2, while 0x1FF has all nine taken
  // and gives 0, no number.
  EXPECT_EQ(ui::LowestFreeWindowNumber(0), 1);
  EXPECT_EQ(ui::LowestFreeWindowNumber(0b1), 2);
  EXPECT_EQ(ui::LowestFreeWindowNumber(0b101), 2);
  EXPECT_EQ(ui::LowestFreeWindowNumber(0x1FF), 0);
  EXPECT_EQ(ui::LowestFreeWindowNumber(0x0FF), 9);
}

class Windows : public AppTest {};

TEST_F(Windows, NumbersAndNamesInCreationOrder) {
  Start();
  ui::TBasicWindow* w[3];
  for (auto& p : w) {
    NewWindow();
    p = ActiveWindow();
  }
  EXPECT_EQ(w[0]->Number, 1);
  EXPECT_EQ(w[1]->Number, 2);
  EXPECT_EQ(w[2]->Number, 3);
  EXPECT_EQ(w[1]->Title, "NONAME01.SBS");
  EXPECT_EQ(ui::AnzWnOpen, 3);
  w[1]->Close();
  EXPECT_EQ(ui::AnzWnOpen, 2);
  NewWindow();
  EXPECT_EQ(ActiveWindow()->Number, 2);
  // The counter is never reset.
  EXPECT_EQ(ActiveWindow()->Title, "NONAME03.SBS");
}

TEST_F(Windows, TenthWindowHasNoNumber) {
  Start();
  for (int i = 0; i < 9; ++i) NewWindow();
  EXPECT_EQ(ui::OpenWn, 0x1FF);
  NewWindow();
  EXPECT_EQ(ActiveWindow()->Number, 0);
  ActiveWindow()->Close();
  // The tenth window held no bit, so its closing must clear none of the nine.
  EXPECT_EQ(ui::OpenWn, 0x1FF);
}

TEST_F(Windows, AltDigitSelectsTheWindow) {
  Start();
  NewWindow();
  ui::TBasicWindow* first = ActiveWindow();
  NewWindow();
  drv->InjectKey(tv::kbAlt1);
  Pump();
  EXPECT_EQ(ActiveWindow(), first);
}

}  // namespace
}  // namespace uitest
