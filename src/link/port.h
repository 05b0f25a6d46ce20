// Access to the two registers of a printer port that the cable uses: the
// status register (the pocket computer's lines) and the data register (ours).
#pragma once

#include <cstdint>
#include <memory>

namespace lnk {

// One opened printer port, real or simulated. Reads return the status
// register exactly as the hardware shows it; nothing is inverted here.
class TPortAccess {
 public:
  TPortAccess() = default;
  TPortAccess(const TPortAccess&) = delete;
  TPortAccess& operator=(const TPortAccess&) = delete;
  virtual ~TPortAccess() = default;

  virtual std::uint8_t ReadStatus() = 0;
  virtual void WriteData(std::uint8_t value) = 0;
  // The base I/O address the port is known by (the LPT table entry).
  virtual std::uint16_t BaseAddress() const = 0;
  // A real port gains from real-time scheduling during a block; a simulated
  // peer running in a thread of its own would only be starved by it.
  virtual bool WantsRealTime() const { return false; }
};
using PPortAccess = TPortAccess*;

}  // namespace lnk
