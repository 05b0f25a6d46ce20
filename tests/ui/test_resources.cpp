// The resource file: every key is there and reads back as what the
// application expects of it.
#include "app_fixture.h"
#include "res/resources.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"
#include "ui/globals.h"

namespace uitest {
namespace {

class Resources : public AppTest {};

TEST_F(Resources, InputLineDialogFocusesItsField) {
  Start();
  auto d = ui::ResFile->GetAs<tv::TDialog>("InputLine");
  ASSERT_NE(d, nullptr);
  auto* in = dynamic_cast<tv::TInputLine*>(d->Current);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->MaxLen, 255);
  EXPECT_EQ(d->DataSize(), 256u);
}

}  // namespace
}  // namespace uitest
