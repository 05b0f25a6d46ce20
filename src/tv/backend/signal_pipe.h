// The pipe through which a signal handler wakes the event loop: the handler
// writes a byte, the loop polls the read end and, once woken, empties the
// pipe and takes the flag the handler set. Process-wide state lives with its
// handler; this is only the pipe.
#pragma once

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace tv {

struct TSignalPipe {
  int Fd[2] = {-1, -1};

  // Non-blocking on both ends, closed across exec; false when no pipe could
  // be made (the loop then only sees the flag when it wakes for another
  // reason).
  bool Open() {
    if (pipe2(Fd, O_CLOEXEC | O_NONBLOCK) == 0) return true;
    Fd[0] = Fd[1] = -1;
    return false;
  }
  void Close() {
    for (int& p : Fd) {
      if (p >= 0) close(p);
      p = -1;
    }
  }
  int ReadFd() const { return Fd[0]; }
  // Async-signal-safe: for the handler.
  void Wake(char b) const {
    if (Fd[1] >= 0) {
      [[maybe_unused]] const ssize_t n = write(Fd[1], &b, 1);
    }
  }
  // Empties the pipe; true, and the flag cleared, when the handler had set it.
  bool Take(volatile std::sig_atomic_t& flag) const {
    char buf[64];
    while (Fd[0] >= 0 && read(Fd[0], buf, sizeof buf) > 0) {
    }
    if (!flag) return false;
    flag = 0;
    return true;
  }
};

}  // namespace tv
