// Simulated printer ports with the simulated pocket computer on the other
// end of the cable: stepped (each poll advances the peer) or threaded (the
// peer paces the cable in real time, as the real machine does).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "link/port.h"
#include "link/sim_sharp.h"

namespace lnk {

// The base address a simulated port claims to have (the usual LPT1).
inline constexpr std::uint16_t SimBaseAddress = 0x378;

// One change on the simulated cable.
struct TWireEvent {
  enum TKind : std::uint8_t { PcWrite, PeerLevel };
  TKind Kind;
  std::uint8_t Value;  // the data register written, or the new status byte
  bool operator==(const TWireEvent&) const = default;
};

// What a test watches on a stepped port; the port itself belongs to the link.
struct TSimProbe {
  bool KeepTrace = false;
  std::vector<TWireEvent> Trace;
  std::uint64_t Reads = 0;
};

// Each read of the status register is one tick of the peer: once a level
// has been held for HoldTicks reads, the peer takes its next step.
class TSteppedSimPort : public TPortAccess {
 public:
  TSteppedSimPort(TSimSharp& peer, std::uint64_t holdTicks = 1, TSimProbe* probe = nullptr,
                  std::uint64_t pauseTicks = 0);

  std::uint8_t ReadStatus() override;
  void WriteData(std::uint8_t value) override;
  std::uint16_t BaseAddress() const override { return SimBaseAddress; }

 private:
  TSimSharp& peer_;
  std::uint64_t hold_;
  std::uint64_t pause_;
  std::uint64_t holdLeft_ = 0;
  std::uint8_t data_ = 0;
  TSimProbe* probe_;
};

// The pace of a threaded peer.
struct TSimPace {
  std::chrono::nanoseconds Hold{2000};  // how long each level is held
  std::chrono::nanoseconds Pause{0};    // the hold of the injected pause
  // Also waits until the PC has seen each level and polled again (and so
  // reacted) before going on: keeps a loaded test machine from missing levels.
  bool WaitForPc = false;
  // The PC side raises itself to real-time scheduling for its blocks where
  // the system permits it, as on a real port.
  bool RealTime = false;
};

// The peer runs in its own thread from construction to destruction. Neither
// side keeps the processor from the other: a poll that finds nothing new
// blocks once the peer is due to move, and the peer blocks while it waits
// for the PC, so the two make progress on a single processor too.
class TThreadedSimPort : public TPortAccess {
 public:
  TThreadedSimPort(TSimSharp& peer, TSimPace pace);
  ~TThreadedSimPort() override;

  std::uint8_t ReadStatus() override;
  void WriteData(std::uint8_t value) override;
  std::uint16_t BaseAddress() const override { return SimBaseAddress; }
  bool WantsRealTime() const override { return pace_.RealTime; }

 private:
  using Clock = std::chrono::steady_clock;
  // What the peer's thread does, for the PC's polls to judge whether the
  // peer can move without them.
  enum class TPeerState : std::uint8_t { Running, Holding, AwaitingData, AwaitingPoll, Silent };

  // The peer's side.
  void Run();
  std::uint32_t Publish(TPeerState state);
  void HoldUntil(Clock::time_point until);
  void KeepOwnDelay(Clock::time_point& next);
  void SleepUntil(Clock::time_point until);
  void AwaitPc(TPeerState state, std::uint32_t mark);
  bool PcMoved(TPeerState state, std::uint32_t mark) const;
  // The PC's side.
  bool PeerDue();
  Clock::rep NotePoll();
  void WaitForPeer(std::uint32_t event);
  void NudgePeer();

  TSimSharp& peer_;
  TSimPace pace_;
  // Whether the peer has to share the PC's only processor: it then never
  // spins, and the PC gives way as soon as the peer is due.
  bool sharedCpu_;
  // A pause between two of the PC's polls that could cost it a level.
  Clock::rep stallAfter_;

  // Written by the peer only.
  alignas(64) std::atomic<std::uint8_t> status_{0};
  std::atomic<TPeerState> state_{TPeerState::Running};
  std::atomic<Clock::rep> deadline_{0};       // end of the hold, while Holding
  std::atomic<std::uint32_t> awaitMark_{0};   // the PC's count the peer waits to pass
  std::atomic<std::uint32_t> peerEvents_{0};  // each level and state; the PC sleeps on it
  std::atomic<bool> peerWaiting_{false};
  // Written by the PC only.
  alignas(64) std::atomic<std::uint8_t> data_{0};
  std::atomic<std::uint32_t> pcWrites_{0};
  std::atomic<std::uint32_t> pcPolledAfter_{0};  // the last peer event the PC polled again after
  std::atomic<std::uint32_t> pcEvents_{0};       // each write and poll-again; the peer sleeps on it
  std::atomic<Clock::rep> pcPolledAt_{0};        // when the PC last polled during a hold
  std::atomic<Clock::rep> pcResumedAt_{0};       // when it last polled again after a stall
  std::atomic<bool> pcWaiting_{false};
  std::atomic<std::uint32_t> stop_{0};
  // The PC's own bookkeeping.
  std::uint32_t seen_ = 0;
  std::uint32_t polledAgain_ = ~0u;
  Clock::rep lastPoll_ = 0;
  Clock::time_point dueSince_{};
  bool due_ = false;

  alignas(64) std::atomic<std::uint32_t> started_{0};
  std::thread thread_;
};

}  // namespace lnk
