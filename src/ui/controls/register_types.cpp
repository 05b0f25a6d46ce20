// The application's stream registrations.
#include "ui/controls/register_types.h"

#include <utility>

#include "model/program_file.h"
#include "tv/dialogs/dialog_streams.h"
#include "tv/views/view_streams.h"
#include "ui/controls/register_tvobj.h"
#include "ui/controls/valid_obj.h"

namespace ui {

void RegisterTypes() {
  static bool done = false;
  // The flag is set before the first registration, so even a call made during them returns at
  // once. RegisterTVObj calls model::RegisterBasic again, as it can also be used alone.
  if (std::exchange(done, true)) return;
  tv::RegisterObjects();
  tv::RegisterMenus();
  tv::RegisterDialogs();
  tv::RegisterViews();
  tv::RegisterApp();
  model::RegisterBasic();
  RegisterValidObj();
  RegisterTVObj();
  tv::RegisterValidate();
}

}  // namespace ui
