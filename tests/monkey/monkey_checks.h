// What must hold between any two events of the monkey run: row limits,
// programs that survive their stream form, a clipboard window that shows
// the clipboard and nothing stale, the window bookkeeping, and the command
// enabling rules. Each check gives "" or what is wrong.
#pragma once

#include <string>
#include <vector>

namespace ui {
class MApp;
class TBasicWindow;
}  // namespace ui

namespace monkey {

// The program windows on the desktop, front to back.
std::vector<ui::TBasicWindow*> ProgramWindows(const ui::MApp& app);

// Also: no cursor above the first row.
std::string CheckRowLimits(const ui::MApp& app);
std::string CheckRoundTrip(const ui::MApp& app);
std::string CheckClipboard(const ui::MApp& app);
std::string CheckWindowBookkeeping(const ui::MApp& app);
std::string CheckCommandRules(const ui::MApp& app);

// All of the above, counted.
class TInvariants {
 public:
  // The faults found, one line each; empty when all hold.
  std::string CheckAll(const ui::MApp& app);
  long Checks() const { return checks_; }

 private:
  long checks_ = 0;
};

}  // namespace monkey
