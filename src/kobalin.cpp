// The interactive program: the application on the real terminal.
#include <cstdio>
#include <memory>
#include <string>

#include "tv/backend/terminal_driver.h"
#include "ui/app/app.h"
#include "ui/app/globals.h"

int main() {
  std::string why;
  std::unique_ptr<tv::TScreenDriver> driver = tv::CreateTerminalDriver(&why);
  if (!driver) {
    std::fprintf(stderr, "kobalin: no usable terminal: %s\n", why.c_str());
    return 1;
  }
  ui::ResetWindowState();
  {
    ui::MApp app(std::move(driver));
    app.Run();
  }
  return 0;
}
