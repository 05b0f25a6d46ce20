// One monkey run: the real application on the headless screen in a scratch
// directory, fed random keys, characters, mouse events, resizes and enabled
// commands from one seed, with the invariants checked after every batch.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "monkey_checks.h"
#include "monkey_host.h"
#include "monkey_rng.h"

namespace tv {
class THeadlessDriver;
}
namespace ui {
class MApp;
}

namespace monkey {

struct TMonkeyFigures {
  long Events = 0;
  long Keys = 0, Chars = 0, Mouse = 0, Commands = 0, Resizes = 0;
  long Batches = 0;
  long Checks = 0;
  int MaxWindows = 0;
  // How far the run got: batches ending with the link open, with lines on
  // the clipboard, with the clipboard window open; the most rows seen.
  long LinkOpen = 0, ClipLines = 0, ClipWindowOpen = 0;
  int MaxRows = 0;
  int FileDialogs = 0, Prints = 0, PrintFailures = 0;
};

class TMonkeyRun {
 public:
  // dir: an empty scratch directory that is the current directory.
  TMonkeyRun(std::uint64_t seed, std::string dir);
  ~TMonkeyRun();

  // Runs until events random events went in or an invariant failed; the
  // faults found ("" when none), with the seed and the last events.
  std::string Run(long events);
  const TMonkeyFigures& Figures() const { return figures_; }

 private:
  void MakeFiles();
  void StartApp();
  void OpenStartWindows();
  // One random input event into the driver's queue.
  void InjectOne();
  // An enabled command, or 0 when the one drawn is disabled.
  std::uint16_t DrawCommand();
  void Note(std::string what);
  void Tally();

  std::uint64_t seed_;
  std::string dir_;
  TMonkeyRng rng_;
  tv::THeadlessDriver* drv_ = nullptr;
  std::unique_ptr<ui::MApp> app_;
  std::unique_ptr<TMonkeyHost> host_;
  TInvariants inv_;
  TMonkeyFigures figures_;
  std::deque<std::string> recent_;
};

}  // namespace monkey
