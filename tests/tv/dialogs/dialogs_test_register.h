// Every stream registration of the view layer, once per test program.
#pragma once

#include "tv/dialogs/dialog_streams.h"
#include "tv/objects/stream_register.h"
#include "tv/views/view_streams.h"

namespace tv::testing {

inline void RegisterAllOnce() {
  static const bool done = [] {
    RegisterObjects();
    RegisterMenus();
    RegisterDialogs();
    RegisterViews();
    RegisterApp();
    RegisterValidate();
    return true;
  }();
  (void)done;
}

}  // namespace tv::testing
