// The screen driver for real terminals, through ncursesw on /dev/tty.
#pragma once

#include <memory>
#include <string>

#include "tv/backend/driver.h"

namespace tv {

// Takes over the controlling terminal (not standard output, which may be
// redirected). Returns nullptr and a message in *error when there is no
// terminal, its type is unknown or cannot address the cursor, or a terminal
// driver is already open.
//
// While the driver lives, the terminal is given back on SIGTERM, SIGINT,
// SIGHUP and SIGQUIT (then the signal ends the program as usual), on exit()
// and on a run-time error: it installs a fatal hook with sys::SetFatalHook
// and calls the one it replaced, so a hook of the program's own belongs
// installed before the driver is created.
std::unique_ptr<TScreenDriver> CreateTerminalDriver(std::string* error);

}  // namespace tv
