// Job control for the terminal driver: on SIGTSTP the terminal is given back
// (mouse reports off, alternate screen left, the modes the program found)
// before the program stops, and taken again when SIGCONT lets it go on.
// Kept apart from the guard of the ending signals: this one returns.
#pragma once

#include <string>

#include <termios.h>

namespace tv {

class TTerminalStop {
 public:
  // fd: the terminal; orig: its modes before the program changed them.
  // Installs the handler unless SIGTSTP is ignored (a shell without job
  // control); arm before curses starts, so curses leaves it in place.
  static void Arm(int fd, const termios& orig);
  static void Disarm();
  // Once curses has set the terminal up: its modes, the bytes that undo
  // our output modes, and the bytes that set them again.
  static void SetModes(const termios& progModes, const std::string& undo, const std::string& redo);
  // While a child process has the terminal, a stop leaves it alone.
  static void SetActive(bool active);
  // Stops the program as Ctrl-Z in a shell would (the whole process group),
  // and returns once it goes on. False when stopping is not possible.
  static bool StopNow();

  // The read end of the pipe the handler writes to when the program went
  // on, and whether it did since the last call (drains the pipe).
  static int ContinuedFd();
  static bool TakeContinued();
};

}  // namespace tv
