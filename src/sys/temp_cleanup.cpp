// Removing the temporary file of a write that a termination signal cuts
// short. The path lives in a fixed buffer: a signal handler may only read
// memory and call unlink().
#include "sys/temp_cleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <cstring>

namespace sys {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Longer paths cannot be created anyway (PATH_MAX is 4096 on Linux).
char g_tempPath[4096 + 1];
volatile std::sig_atomic_t g_tempSet = 0;

sigset_t TerminationSet() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : kTerminationSignals) sigaddset(&s, sig);
  return s;
}

void OnTerminationSignal(int sig) {
  RemoveTempNow();
  // SA_RESETHAND gave the signal its default action back; it is blocked
  // until we return, then it ends the program as it would have.
  raise(sig);
}

}  // namespace

TTerminationBlock::TTerminationBlock() {
  const sigset_t s = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &s, &old_);
}

TTerminationBlock::~TTerminationBlock() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

void SetRemovableTemp(const char* path) {
  // A handler must never see half a path.
  TTerminationBlock block;
  g_tempSet = 0;
  if (!path) return;
  const std::size_t n = std::strlen(path);
  if (n >= sizeof g_tempPath) return;
  std::memcpy(g_tempPath, path, n + 1);
  g_tempSet = 1;
}

void RemoveTempNow() {
  if (!g_tempSet) return;
  g_tempSet = 0;
  unlink(g_tempPath);
}

void InstallTempCleanupOnSignals() {
  for (int sig : kTerminationSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler != SIG_DFL) continue;
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(sig, &sa, nullptr);
  }
}

}  // namespace sys
