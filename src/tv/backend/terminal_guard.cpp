// Signal handlers, fatal hook and exit handler of the terminal driver. This
// is process-wide state by nature: a signal handler cannot find an object.
#include "tv/backend/terminal_guard.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "sys/fatal.h"
#include "sys/temp_cleanup.h"
#include "tv/backend/signal_pipe.h"

namespace tv {
namespace {

// Ending signals wait for the event loop, which saves what is unsaved and
// then ends the program with the signal; SIGINT (only kill sends it: the
// terminal is in raw mode) ends it at once.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFatalSignals[] = {SIGINT};
// Crashes: restored only when nobody else (a sanitizer) handles them.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = 12;

struct TGuardState {
  volatile std::sig_atomic_t Armed = 0;
  volatile std::sig_atomic_t Active = 0;
  volatile std::sig_atomic_t Resized = 0;
  volatile std::sig_atomic_t PendingEnd = 0;
  int Fd = -1;
  termios Orig{};
  char Sequence[512]{};
  std::size_t SequenceLen = 0;
  void (*FullRestore)() = nullptr;
  sys::TFatalHook PrevFatal = nullptr;
  TSignalPipe Pipe;
  struct sigaction Old[kSignalCount] {};
  int OldSig[kSignalCount]{};
  int OldCount = 0;
  struct sigaction OldWinch {};
  bool AtExitDone = false;
};
TGuardState g;

// Async-signal-safe: write() and tcsetattr() only.
void QuickRestore() {
  if (!g.Active) return;
  g.Active = 0;
  ssize_t left = static_cast<ssize_t>(g.SequenceLen);
  const char* p = g.Sequence;
  while (left > 0) {
    const ssize_t n = write(g.Fd, p, static_cast<std::size_t>(left));
    if (n <= 0) break;
    p += n;
    left -= n;
  }
  tcsetattr(g.Fd, TCSADRAIN, &g.Orig);
}

void OnFatalSignal(int sig) {
  const int saved = errno;
  sys::RemoveTempNow();
  QuickRestore();
  // SA_RESETHAND gave the signal its default action back; it is blocked
  // until we return, then it ends the program as it would have.
  raise(sig);
  errno = saved;
}

void WakeLoop(char b) { g.Pipe.Wake(b); }

// The first ending signal is noted for the event loop; a second one, or
// one while no loop can take it, ends the program at once.
void OnEndSignal(int sig) {
  const int saved = errno;
  if (!g.PendingEnd && g.Armed) {
    g.PendingEnd = sig;
    WakeLoop('e');
    errno = saved;
    return;
  }
  sys::RemoveTempNow();
  QuickRestore();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // Blocked until we return; then it ends the program as it would have.
  raise(sig);
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  g.Resized = 1;
  WakeLoop('r');
  errno = saved;
}

void OnFatalError() {
  if (g.Armed && g.Active && g.FullRestore) g.FullRestore();
  if (g.PrevFatal) g.PrevFatal();
}

void OnExit() {
  if (g.Armed && g.Active && g.FullRestore) g.FullRestore();
}

void Install(int sig, bool onlyIfDefault, void (*handler)(int), int flags) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (onlyIfDefault && old.sa_handler != SIG_DFL) return;
  if (old.sa_handler == SIG_IGN) return;  // e.g. SIGHUP under nohup: leave it so
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  if (sigaction(sig, &sa, nullptr) == 0 && g.OldCount < kSignalCount) {
    g.Old[g.OldCount] = old;
    g.OldSig[g.OldCount] = sig;
    ++g.OldCount;
  }
}

}  // namespace

bool TTerminalGuard::Arm(int fd, const termios& orig, void (*fullRestore)(), std::string* error) {
  if (g.Armed) {
    if (error) *error = "the terminal is already in use by this program";
    return false;
  }
  if (!g.Pipe.Open()) {
    if (error) *error = std::string("cannot create the resize pipe: ") + std::strerror(errno);
    return false;
  }
  g.Fd = fd;
  g.Orig = orig;
  g.SequenceLen = 0;
  g.FullRestore = fullRestore;
  g.Resized = 0;
  g.OldCount = 0;
  g.Active = 1;
  g.Armed = 1;
  g.PendingEnd = 0;
  const int resetHand = static_cast<int>(SA_RESETHAND);
  for (int sig : kEndSignals) Install(sig, false, OnEndSignal, SA_RESTART);
  for (int sig : kFatalSignals) Install(sig, false, OnFatalSignal, resetHand);
  for (int sig : kCrashSignals) Install(sig, true, OnFatalSignal, resetHand);
  struct sigaction sa {};
  sa.sa_handler = OnResize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, &g.OldWinch);
  g.PrevFatal = sys::SetFatalHook(OnFatalError);
  if (!g.AtExitDone) {
    std::atexit(OnExit);
    g.AtExitDone = true;
  }
  return true;
}

void TTerminalGuard::Disarm() {
  if (!g.Armed) return;
  g.Active = 0;
  for (int i = g.OldCount - 1; i >= 0; --i) sigaction(g.OldSig[i], &g.Old[i], nullptr);
  g.OldCount = 0;
  sigaction(SIGWINCH, &g.OldWinch, nullptr);
  // Someone who installed a hook after us keeps it.
  const sys::TFatalHook current = sys::SetFatalHook(g.PrevFatal);
  if (current != OnFatalError) sys::SetFatalHook(current);
  g.PrevFatal = nullptr;
  g.Pipe.Close();
  g.FullRestore = nullptr;
  g.Armed = 0;
}

void TTerminalGuard::SetUndoSequence(const std::string& sequence) {
  // Block the signals while the bytes change under a possible handler.
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  g.SequenceLen = std::min(sequence.size(), sizeof g.Sequence);
  std::memcpy(g.Sequence, sequence.data(), g.SequenceLen);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void TTerminalGuard::SetActive(bool active) { g.Active = active ? 1 : 0; }

int TTerminalGuard::ResizeFd() { return g.Pipe.ReadFd(); }

int TTerminalGuard::PendingEnd() { return g.PendingEnd; }

void TTerminalGuard::EndWithSignal(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  sigprocmask(SIG_UNBLOCK, &one, nullptr);
  raise(sig);
  // Still here: the signal was ignored when we started (nohup) or does
  // not end a program by default; end as it would have.
  _exit(128 + sig);
}

bool TTerminalGuard::TakeResize() { return g.Pipe.Take(g.Resized); }

}  // namespace tv
