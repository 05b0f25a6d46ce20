// The two pacers of the simulated pocket computer.
#include "link/sim_port.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "link/realtime_guard.h"

namespace lnk {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a side that has a processor of its own spins before it blocks.
// The PC waits out a peer late by a stall of the host without sleeping
// (waking up would make it later still); the peer's waits for the PC are
// answered within microseconds while the PC runs.
constexpr auto PcPatience = 1ms;
constexpr auto PeerPatience = 50us;
// Holds longer than this sleep until shortly before their end.
constexpr auto SleepAbove = 200us;
constexpr auto WakeBefore = 100us;
// A blocked side looks again after this long even when nobody woke it.
constexpr auto PcWaitLimit = 1ms;
constexpr auto PeerWaitLimit = 10ms;

static_assert(std::atomic<std::uint32_t>::is_always_lock_free && sizeof(std::atomic<std::uint32_t>) == 4);

std::uint32_t* FutexWord(std::atomic<std::uint32_t>& word) { return reinterpret_cast<std::uint32_t*>(&word); }

// Sleeps while word still holds expected, at most for timeout.
void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected, Clock::duration timeout) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max<Clock::duration>(timeout, 0ns));
  timespec ts{};
  ts.tv_sec = static_cast<std::time_t>(ns.count() / 1000000000);
  ts.tv_nsec = static_cast<long>(ns.count() % 1000000000);
  ::syscall(SYS_futex, FutexWord(word), FUTEX_WAIT_PRIVATE, expected, &ts, nullptr, 0);
}

void FutexWake(std::atomic<std::uint32_t>& word) {
  ::syscall(SYS_futex, FutexWord(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

int AllowedCpus() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// Two spinning threads on one processor take turns a time slice at a time,
// far longer than any level is held; the peer keeps to the other processors.
void KeepOffCpu(int cpu) {
  cpu_set_t set;
  if (cpu < 0 || ::sched_getaffinity(0, sizeof set, &set) != 0) return;
  if (CPU_COUNT(&set) < 2 || !CPU_ISSET(cpu, &set)) return;
  CPU_CLR(cpu, &set);
  ::sched_setaffinity(0, sizeof set, &set);
}

// A real machine is never kept waiting by the processes of the PC: with the
// PC side real-time, the peer's thread is raised too (where the system
// permits; it stays as it is otherwise). On a processor of its own it runs
// one step above the PC; on a shared one at the PC's level, so that its
// yields hand the processor over.
void RaiseWithPc(bool sharedCpu) {
  sched_param rt{};
  rt.sched_priority = RealTimePriority() + (sharedCpu ? 0 : 1);
  ::sched_setscheduler(0, SCHED_FIFO, &rt);
}

}  // namespace

TSteppedSimPort::TSteppedSimPort(TSimSharp& peer, std::uint64_t holdTicks, TSimProbe* probe, std::uint64_t pauseTicks)
    : peer_(peer), hold_(holdTicks == 0 ? 1 : holdTicks), pause_(pauseTicks == 0 ? hold_ : pauseTicks), probe_(probe) {}

std::uint8_t TSteppedSimPort::ReadStatus() {
  if (probe_) ++probe_->Reads;
  if (holdLeft_ > 0) {
    --holdLeft_;
  } else if (peer_.Step(data_) == TSimAction::Changed) {
    holdLeft_ = (peer_.Pausing() ? pause_ : hold_) - 1;
    if (probe_ && probe_->KeepTrace) probe_->Trace.push_back({TWireEvent::PeerLevel, peer_.Status()});
  }
  return peer_.Status();
}

void TSteppedSimPort::WriteData(std::uint8_t value) {
  data_ = value;
  if (probe_ && probe_->KeepTrace) probe_->Trace.push_back({TWireEvent::PcWrite, value});
}

TThreadedSimPort::TThreadedSimPort(TSimSharp& peer, TSimPace pace)
    : peer_(peer),
      pace_(pace),
      sharedCpu_(AllowedCpus() < 2),
      stallAfter_(std::chrono::duration_cast<Clock::duration>(pace.Hold / 4).count()),
      status_(peer.Status()) {
  const int creatorCpu = ::sched_getcpu();
  thread_ = std::thread([this, creatorCpu] {
    KeepOffCpu(creatorCpu);
    if (pace_.RealTime) RaiseWithPc(sharedCpu_);
    // Our sleeps end microseconds before a level is due, not the default
    // 50 us late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    started_.store(1);
    started_.notify_one();
    Run();
  });
  // A thread can take milliseconds to get going; the real machine is
  // running before the cable is used.
  started_.wait(0);
}

TThreadedSimPort::~TThreadedSimPort() {
  stop_.store(1);
  FutexWake(stop_);
  pcEvents_.fetch_add(1);
  FutexWake(pcEvents_);
  thread_.join();
}

// The PC's side: a poll that finds nothing new since the last one is the
// PC coming back after its reaction, and waits for the peer if it is due.
std::uint8_t TThreadedSimPort::ReadStatus() {
  const std::uint32_t event = peerEvents_.load();
  if (event != seen_) {
    seen_ = event;
    due_ = false;
    return status_.load();
  }
  if (polledAgain_ != event) {
    polledAgain_ = event;
    pcPolledAfter_.store(event);
    NudgePeer();
  }
  WaitForPeer(event);
  return status_.load();
}

void TThreadedSimPort::WriteData(std::uint8_t value) {
  data_.store(value);
  pcWrites_.fetch_add(1);
  NudgePeer();
}

void TThreadedSimPort::NudgePeer() {
  pcEvents_.fetch_add(1);
  if (peerWaiting_.load()) FutexWake(pcEvents_);
}

bool TThreadedSimPort::PeerDue() {
  const TPeerState state = state_.load();
  switch (state) {
    case TPeerState::Running:
      return true;
    case TPeerState::Holding:
      return NotePoll() >= deadline_.load();
    case TPeerState::AwaitingData:
    case TPeerState::AwaitingPoll:
      return PcMoved(state, awaitMark_.load());
    case TPeerState::Silent:
      break;
  }
  return false;
}

// The time of a poll during a hold, and of the first one after the PC was
// kept from polling for a quarter hold or more: a peer that finds itself
// late needs to know for how long the PC was running meanwhile.
Clock::rep TThreadedSimPort::NotePoll() {
  const Clock::rep now = Clock::now().time_since_epoch().count();
  if (now - lastPoll_ > stallAfter_) pcResumedAt_.store(now, std::memory_order_relaxed);
  lastPoll_ = now;
  pcPolledAt_.store(now, std::memory_order_relaxed);
  return now;
}

// Spinning on while the peer waits for us, holds a level or has fallen
// silent costs it nothing; once it is due, a processor it shares with us
// is given up at once, one of its own after a while.
void TThreadedSimPort::WaitForPeer(std::uint32_t event) {
  if (!PeerDue()) {
    due_ = false;
    return;
  }
  const auto now = Clock::now();
  if (!due_) {
    due_ = true;
    dueSince_ = now;
  }
  if (!sharedCpu_ && now - dueSince_ < PcPatience) return;
  pcWaiting_.store(true);
  if (peerEvents_.load() == event) FutexWait(peerEvents_, event, PcWaitLimit);
  pcWaiting_.store(false);
}

// The peer's side.
void TThreadedSimPort::Run() {
  // Levels follow each other at the pace, counted from the first one of a
  // run: the time our own steps take comes out of the hold, not on top of it.
  bool inRun = false;
  Clock::time_point next{};
  while (stop_.load(std::memory_order_relaxed) == 0) {
    const std::uint32_t writes = pcWrites_.load();
    if (peer_.Step(data_.load()) == TSimAction::Changed) {
      status_.store(peer_.Status());
      if (!inRun) next = Clock::now();
      inRun = true;
      next += peer_.Pausing() ? pace_.Pause : pace_.Hold;
      deadline_.store(next.time_since_epoch().count());
      const std::uint32_t level = Publish(TPeerState::Holding);
      HoldUntil(next);
      KeepOwnDelay(next);
      if (pace_.WaitForPc) {
        AwaitPc(TPeerState::AwaitingPoll, level);
        next = std::max(next, Clock::now());
      }
    } else if (peer_.Silent()) {
      Publish(TPeerState::Silent);
      while (stop_.load() == 0) FutexWait(stop_, 0, 1s);
    } else {
      inRun = false;
      AwaitPc(TPeerState::AwaitingData, writes);
    }
  }
}

// A real machine goes on while the host stands still: the levels it would
// have shown while the PC could not poll are made up for by shorter ones.
// The time the PC went on polling while only our own thread was held up,
// though, is given back: the real machine would have been on time then.
void TThreadedSimPort::KeepOwnDelay(Clock::time_point& next) {
  const auto now = Clock::now();
  const Clock::rep due = next.time_since_epoch().count();
  if (now - next <= pace_.Hold / 4 || pcPolledAt_.load(std::memory_order_relaxed) < due) return;
  const Clock::rep polling = std::max(due, pcResumedAt_.load(std::memory_order_relaxed));
  next += Clock::duration(now.time_since_epoch().count() - polling);
}

std::uint32_t TThreadedSimPort::Publish(TPeerState state) {
  state_.store(state);
  const std::uint32_t event = peerEvents_.fetch_add(1) + 1;
  if (pcWaiting_.load()) FutexWake(peerEvents_);
  return event;
}

// Sleeping is far too coarse for microsecond levels: only long holds give
// the processor back for most of their time. The rest is spun on our own
// processor, and yielded to the PC on a shared one.
void TThreadedSimPort::HoldUntil(Clock::time_point until) {
  if (until - Clock::now() > SleepAbove) SleepUntil(until - WakeBefore);
  while (Clock::now() < until && stop_.load(std::memory_order_relaxed) == 0) {
    if (sharedCpu_) std::this_thread::yield();
  }
}

void TThreadedSimPort::SleepUntil(Clock::time_point until) {
  for (auto left = until - Clock::now(); left > 0ns && stop_.load() == 0; left = until - Clock::now()) {
    FutexWait(stop_, 0, left);
  }
}

bool TThreadedSimPort::PcMoved(TPeerState state, std::uint32_t mark) const {
  if (state == TPeerState::AwaitingData) return pcWrites_.load() != mark;
  // Counted on from the level the peer waits to be seen.
  return static_cast<std::int32_t>(pcPolledAfter_.load() - mark) >= 0;
}

// Waits until the PC has written (AwaitingData) or polled again after the
// level the peer published as event mark (AwaitingPoll).
void TThreadedSimPort::AwaitPc(TPeerState state, std::uint32_t mark) {
  if (PcMoved(state, mark)) return;
  awaitMark_.store(mark);
  Publish(state);
  if (!sharedCpu_) {
    const auto until = Clock::now() + PeerPatience;
    while (!PcMoved(state, mark) && Clock::now() < until) {
    }
  }
  while (!PcMoved(state, mark) && stop_.load() == 0) {
    peerWaiting_.store(true);
    const std::uint32_t seen = pcEvents_.load();
    if (!PcMoved(state, mark) && stop_.load() == 0) FutexWait(pcEvents_, seen, PeerWaitLimit);
    peerWaiting_.store(false);
  }
}

}  // namespace lnk
