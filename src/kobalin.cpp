// The interactive program: the application on the real terminal, with the
// program files named on the command line open in windows.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "sys/version.h"
#include "tv/backend/terminal_driver.h"
#include "ui/app/app.h"
#include "ui/app/globals.h"
#include "ui/app/names.h"
#include "ui/app/start_args.h"

// Help, version and usage errors return before a terminal driver is created, with exit codes 0, 0
// and 2. Only Run goes on, where a missing driver ends with 1 and its reason on standard error.
int main(int argc, char** argv) {
  // argv + 1 leaves out the program name, so the parser gets only the user's arguments.
  const ui::TStartArgs args = ui::ParseStartArgs(std::vector<std::string>(argv + 1, argv + argc));
  switch (args.Action) {
    case ui::TStartAction::ShowHelp: {
      const std::vector<std::string> places = ui::ResFilePlaces(ui::GetPrgPath());
      std::cout << ui::StartHelpText(places, ui::OpenResFile(places));
      return 0;
    }
    case ui::TStartAction::ShowVersion:
      std::cout << "kobalin " << sys::ProgramVersion << '\n';
      return 0;
    case ui::TStartAction::UsageError:
      std::cerr << ui::StartUsageError(args.Error);
      return 2;
    case ui::TStartAction::Run:
      break;
  }
  std::string why;
  std::unique_ptr<tv::TScreenDriver> driver = tv::CreateTerminalDriver(&why);
  if (!driver) {
    std::fprintf(stderr, "kobalin: no usable terminal: %s\n", why.c_str());
    return 1;
  }
  ui::ResetWindowState();
  {
    // The application takes over the driver, so driver is empty from here on; app itself is
    // destroyed at the end of this block, before main returns.
    ui::MApp app(std::move(driver));
    for (const std::string& file : args.Files) app.OpenProgram(file);
    app.Run();
  }
  return 0;
}
