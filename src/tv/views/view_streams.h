// Stream registration of views, menus and the application's views (the
// identifiers are in tv/objects/stream_register.h).
#pragma once

#include "tv/objects/stream_register.h"

namespace tv {

void RegisterViews();
void RegisterMenus();
void RegisterApp();

}  // namespace tv
