// The screen driver for real terminals, through ncursesw on /dev/tty.
#pragma once

#include <memory>
#include <string>

#include "tv/backend/driver.h"

namespace tv {

// Takes over the controlling terminal (not standard output, which may be
// redirected). Returns nullptr and a message in *error when there is no
// terminal, its type is unknown, or a terminal driver is already open.
std::unique_ptr<TScreenDriver> CreateTerminalDriver(std::string* error);

}  // namespace tv
