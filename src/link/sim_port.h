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
  // Also waits until the PC has polled the level twice (and so reacted)
  // before going on: keeps a loaded test machine from missing levels.
  bool WaitForPc = false;
};

// The peer runs in its own thread from construction to destruction.
class TThreadedSimPort : public TPortAccess {
 public:
  TThreadedSimPort(TSimSharp& peer, TSimPace pace);
  ~TThreadedSimPort() override;

  std::uint8_t ReadStatus() override;
  void WriteData(std::uint8_t value) override;
  std::uint16_t BaseAddress() const override { return SimBaseAddress; }

 private:
  void Run();
  void HoldUntil(std::chrono::steady_clock::time_point until);

  TSimSharp& peer_;
  TSimPace pace_;
  // Each on a cache line of its own: the side that polls one of them must
  // not slow down the side that writes another.
  alignas(64) std::atomic<std::uint8_t> status_{0};
  alignas(64) std::atomic<std::uint8_t> data_{0};
  alignas(64) std::atomic<std::uint64_t> reads_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> started_{false};
  std::thread thread_;
};

}  // namespace lnk
