// The two pacers of the simulated pocket computer.
#include "link/sim_port.h"

#include <sched.h>

#include <algorithm>

namespace lnk {

namespace {

// Two spinning threads on one processor take turns a time slice at a time,
// far longer than any level is held; the peer keeps to the other processors.
void KeepOffCpu(int cpu) {
  cpu_set_t set;
  if (cpu < 0 || ::sched_getaffinity(0, sizeof set, &set) != 0) return;
  if (CPU_COUNT(&set) < 2 || !CPU_ISSET(cpu, &set)) return;
  CPU_CLR(cpu, &set);
  ::sched_setaffinity(0, sizeof set, &set);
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

TThreadedSimPort::TThreadedSimPort(TSimSharp& peer, TSimPace pace) : peer_(peer), pace_(pace), status_(peer.Status()) {
  const int creatorCpu = ::sched_getcpu();
  thread_ = std::thread([this, creatorCpu] {
    KeepOffCpu(creatorCpu);
    started_.store(true);
    Run();
  });
  // A thread can take milliseconds to get going; the real machine is
  // running before the cable is used.
  while (!started_.load()) std::this_thread::yield();
}

TThreadedSimPort::~TThreadedSimPort() {
  stop_.store(true);
  thread_.join();
}

std::uint8_t TThreadedSimPort::ReadStatus() {
  if (pace_.WaitForPc) {
    std::uint8_t s = status_.load();
    reads_.fetch_add(1);
    return s;
  }
  return status_.load(std::memory_order_acquire);
}

void TThreadedSimPort::WriteData(std::uint8_t value) { data_.store(value); }

void TThreadedSimPort::HoldUntil(std::chrono::steady_clock::time_point until) {
  using Clock = std::chrono::steady_clock;
  // Sleeping is far too coarse for microsecond levels; only long pauses
  // give the processor back, in short steps, so closing never waits long.
  for (auto left = until - Clock::now(); left > std::chrono::microseconds(200); left = until - Clock::now()) {
    if (stop_.load(std::memory_order_relaxed)) return;
    std::this_thread::sleep_for(
        std::min<Clock::duration>(left - std::chrono::microseconds(100), std::chrono::milliseconds(1)));
  }
  while (Clock::now() < until) {
    if (stop_.load(std::memory_order_relaxed)) return;
  }
}

void TThreadedSimPort::Run() {
  using Clock = std::chrono::steady_clock;
  auto idleSince = Clock::now();
  bool idle = true;
  Clock::time_point next{};
  while (!stop_.load(std::memory_order_relaxed)) {
    if (peer_.Step(data_.load()) == TSimAction::Changed) {
      status_.store(peer_.Status());
      std::uint64_t seen = reads_.load();
      // Levels follow each other at the pace, counted from the first one
      // of a run: the time our own steps take comes out of the hold, not
      // on top of it.
      if (idle) next = Clock::now();
      next += peer_.Pausing() ? pace_.Pause : pace_.Hold;
      idle = false;
      HoldUntil(next);
      if (pace_.WaitForPc) {
        // Two more polls after the change: the second one saw the level,
        // the third comes after our peer's reaction to it.
        while (reads_.load() < seen + 3 && !stop_.load(std::memory_order_relaxed)) {
        }
        next = std::max(next, Clock::now());
      }
    } else {
      if (!idle) idleSince = Clock::now();
      idle = true;
      if (Clock::now() - idleSince > std::chrono::milliseconds(1000)) std::this_thread::yield();
    }
  }
}

}  // namespace lnk
