// Typing, editing and deleting single lines, through the real line dialog.
#include "app_fixture.h"
#include "ui/commands.h"

namespace uitest {
namespace {

class LineEditing : public AppTest {};

TEST_F(LineEditing, TypedDigitOpensTheDialogWithIt) {
  Start();
  ui::TBasicEdit* e = NewWindow();
  ASSERT_NE(e, nullptr);
  for (char c : std::string("10 PRINT 5")) drv->InjectChar(static_cast<std::uint8_t>(c));
  drv->InjectKey(tv::kbEnter);
  Pump();
  ASSERT_EQ(e->Prg->GetAnzLine(), 1);
  EXPECT_EQ(e->Prg->GetAt(0), "10:PRINT 5");
  EXPECT_TRUE(e->Modified);
}

}  // namespace
}  // namespace uitest
