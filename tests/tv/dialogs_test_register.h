// Every stream registration of the view layer, once per test program.
#pragma once

#include "tv/stream_register.h"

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
