// Gives the terminal back on every way out of the program: termination
// signals, a fatal run-time error and exit(), and turns the resize signal
// into a byte on a pipe that the input loop waits on. SIGTERM, SIGHUP and
// SIGQUIT only wake that loop, so the program can save what is unsaved
// before it ends with the signal; a second one ends it at once.
#pragma once

#include <string>

#include <termios.h>

namespace tv {

class TTerminalGuard {
 public:
  // fd: the terminal; orig: its modes before we changed them; fullRestore:
  // the orderly way back, for the fatal hook and exit. Arm before curses
  // starts, so curses leaves our signal handlers in place. Returns false
  // when a guard is already armed (one terminal at a time).
  static bool Arm(int fd, const termios& orig, void (*fullRestore)(), std::string* error);
  // The bytes a signal handler writes to undo our output modes (mouse
  // reports, cursor, alternate screen), known once curses has started.
  static void SetUndoSequence(const std::string& sequence);
  static void Disarm();
  // While a child process runs, the terminal is already given back.
  static void SetActive(bool active);

  // The read end of the resize pipe, and whether a resize came since the
  // last call (drains the pipe).
  static int ResizeFd();
  static bool TakeResize();

  // The ending signal that came, or 0.
  static int PendingEnd();
  // Ends the program with sig as if nothing had caught it (the terminal
  // must already be given back). Does not return.
  [[noreturn]] static void EndWithSignal(int sig);
};

}  // namespace tv
