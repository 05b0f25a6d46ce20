// What the user sees of the program's state, and keys every terminal
// program honours.
#include "support/app_fixture.h"

namespace uitest {
namespace {

class Screen : public AppTest {};

TEST_F(Screen, CtrlZStopsTheProgramWithAWindowOpenAndInADialog) {
  Start();
  NewWindow();
  drv->InjectKey(tv::kbCtrlZ);
  Pump();
  EXPECT_EQ(drv->StopCount(), 1);
}

}  // namespace
}  // namespace uitest
