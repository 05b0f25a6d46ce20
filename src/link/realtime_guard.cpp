// Real-time scheduling and memory locking around one block.
#include "link/realtime_guard.h"

#include <sched.h>
#include <sys/mman.h>

namespace lnk {

namespace {
// Active guards on this thread: only the outermost one acts.
thread_local int activeGuards = 0;
}  // namespace

// Any real-time priority puts the poll loop ahead of every normal process;
// staying low keeps the kernel's own threads ahead of it.
int RealTimePriority() { return ::sched_get_priority_min(SCHED_FIFO) + 9; }

TRealTimeGuard::TRealTimeGuard(bool active) {
  if (!active) return;
  counted_ = true;
  if (activeGuards++ > 0) return;
  sched_param old{};
  int policy = ::sched_getscheduler(0);
  if (policy >= 0 && ::sched_getparam(0, &old) == 0) {
    sched_param rt{};
    rt.sched_priority = RealTimePriority();
    if (rt.sched_priority > 0 && ::sched_setscheduler(0, SCHED_FIFO, &rt) == 0) {
      raised_ = true;
      oldPolicy_ = policy;
      oldPriority_ = old.sched_priority;
    }
  }
  // A page fault in the middle of a block costs far more than a handshake
  // level lasts.
  locked_ = ::mlockall(MCL_CURRENT) == 0;
}

TRealTimeGuard::~TRealTimeGuard() {
  if (counted_) --activeGuards;
  if (locked_) ::munlockall();
  if (raised_) {
    sched_param old{};
    old.sched_priority = oldPriority_;
    ::sched_setscheduler(0, oldPolicy_, &old);
  }
}

}  // namespace lnk
