// Stream registration of dialogs, controls and validators (the identifiers
// are in tv/objects/stream_register.h).
#pragma once

#include "tv/objects/stream_register.h"

namespace tv {

void RegisterDialogs();
void RegisterValidate();

}  // namespace tv
