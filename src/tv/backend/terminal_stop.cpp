// The SIGTSTP handler. Process-wide state by nature: a signal handler
// cannot find an object. Everything it calls is async-signal-safe.
#include "tv/backend/terminal_stop.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "tv/backend/signal_pipe.h"

namespace tv {
namespace {

struct TStopState {
  volatile std::sig_atomic_t Armed = 0;
  volatile std::sig_atomic_t Active = 0;
  volatile std::sig_atomic_t Continued = 0;
  int Fd = -1;
  termios Orig{};
  termios Prog{};
  bool HaveProg = false;
  char Undo[512]{};
  std::size_t UndoLen = 0;
  char Redo[512]{};
  std::size_t RedoLen = 0;
  TSignalPipe Pipe;
  struct sigaction Old {};
};
TStopState g;

void WriteAll(const char* p, std::size_t len) {
  while (len > 0) {
    const ssize_t n = write(g.Fd, p, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    len -= static_cast<std::size_t>(n);
  }
}

void Install();

void OnStop(int) {
  const int saved = errno;
  const bool active = g.Active != 0;
  if (active) {
    WriteAll(g.Undo, g.UndoLen);
    tcsetattr(g.Fd, TCSADRAIN, &g.Orig);
  }
  // Stop for real: the default action, with the signal let through.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, nullptr);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  // Here the program goes on (SIGCONT).
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  Install();
  if (active && g.Active) {
    if (g.HaveProg) tcsetattr(g.Fd, TCSADRAIN, &g.Prog);
    WriteAll(g.Redo, g.RedoLen);
    g.Continued = 1;
    g.Pipe.Wake('c');
  }
  errno = saved;
}

void Install() {
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
}

// The bytes change only with the signal held off.
void CopyBlocked(char* to, std::size_t cap, std::size_t& len, const std::string& from) {
  sigset_t tstp, old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_BLOCK, &tstp, &old);
  len = std::min(from.size(), cap);
  std::memcpy(to, from.data(), len);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

void TTerminalStop::Arm(int fd, const termios& orig) {
  if (g.Armed) return;
  struct sigaction old {};
  sigaction(SIGTSTP, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;  // no job control: nobody could continue us
  g.Pipe.Open();
  g.Fd = fd;
  g.Orig = orig;
  g.HaveProg = false;
  g.UndoLen = g.RedoLen = 0;
  g.Continued = 0;
  g.Old = old;
  g.Active = 1;
  g.Armed = 1;
  Install();
}

void TTerminalStop::Disarm() {
  if (!g.Armed) return;
  g.Active = 0;
  sigaction(SIGTSTP, &g.Old, nullptr);
  g.Pipe.Close();
  g.Armed = 0;
}

void TTerminalStop::SetModes(const termios& progModes, const std::string& undo, const std::string& redo) {
  sigset_t tstp, old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_BLOCK, &tstp, &old);
  g.Prog = progModes;
  g.HaveProg = true;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  CopyBlocked(g.Undo, sizeof g.Undo, g.UndoLen, undo);
  CopyBlocked(g.Redo, sizeof g.Redo, g.RedoLen, redo);
}

void TTerminalStop::SetActive(bool active) { g.Active = active ? 1 : 0; }

bool TTerminalStop::StopNow() {
  if (!g.Armed) return false;
  // As the terminal does for Ctrl-Z: to the whole foreground job.
  return kill(0, SIGTSTP) == 0;
}

int TTerminalStop::ContinuedFd() { return g.Pipe.ReadFd(); }

bool TTerminalStop::TakeContinued() { return g.Pipe.Take(g.Continued); }

}  // namespace tv
