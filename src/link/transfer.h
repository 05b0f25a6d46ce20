// The block link to the pocket computer: bytes out one bit at a time on our
// output line, bytes in one nibble at a time on four status lines, every
// step clocked by the pocket computer's handshake line.
#pragma once

#include <cstdint>
#include <memory>

#include "link/port.h"
#include "link/realtime_guard.h"
#include "tv/objects/objects.h"

namespace lnk {

// What one handshake wait keeps for itself.
struct TWaitState {
  std::uint8_t Level = 0;   // the awaited handshake level, FSteuerE or 0
  std::uint16_t Polls = 0;  // unsuccessful polls, wrapping
  std::uint16_t Wraps = 0;  // how often Polls wrapped
};

// Counts one unsuccessful poll; true when the wait has used up its limit of
// 65536 x TimeOutT polls (65536 when TimeOutT is 0).
bool TimeOutCount(TWaitState& w);

// Waits until the handshake bit shows level (FSteuerE or 0). On success the
// status byte of the read that saw the level is in *status.
bool WaitSteuer(TPortAccess& port, std::uint8_t level, std::uint8_t* status);

// The low-level block loops. They allocate nothing; a failure is a time-out
// of one wait and returns at once. A count of 0 is an empty, successful block.
bool SendeBlk(TPortAccess& port, const void* B, std::uint16_t C);
bool EmpfangeBlk(TPortAccess& port, void* B, std::uint16_t C);

// Any block link the command layer can drive.
class TTransfer : public tv::TObject {
 public:
  virtual bool SendeBlock(const void* B, std::uint16_t C) = 0;
  virtual bool EmpfangeBlock(void* B, std::uint16_t C) = 0;
  // Around the blocks of one command. The pocket computer answers a read
  // command at once and at its own pace: what a link sets up to keep pace
  // during a block must stay in force until the command's last block.
  virtual void BeginCommand() {}
  virtual void EndCommand() {}
};
using PTransfer = TTransfer*;

// The link over a printer port to a SHARP pocket computer. Opening and
// closing exchange nothing with the pocket computer; both leave our output
// line low.
class TSharpT : public TTransfer {
 public:
  TSharpT(std::unique_ptr<TPortAccess> port, std::uint16_t TOutT);
  ~TSharpT() override;
  TSharpT(const TSharpT&) = delete;
  TSharpT& operator=(const TSharpT&) = delete;

  bool SendeBlock(const void* B, std::uint16_t C) override;
  bool EmpfangeBlock(void* B, std::uint16_t C) override;
  void BeginCommand() override;
  void EndCommand() override;

  void InitSteuer();
  static void SetPorts(std::uint16_t BasisPort);

  TPortAccess& Port() { return *port_; }

 private:
  std::unique_ptr<TPortAccess> port_;
  std::unique_ptr<TRealTimeGuard> command_;  // while a command runs
};
using PSharpT = TSharpT*;

}  // namespace lnk
