// The bit and nibble loops of the cable protocol.
#include "link/transfer.h"

#include "link/link_state.h"

namespace lnk {

// Polls is 16 bits wide and returns to 0 after 65536 calls. Wraps is compared only then, which is
// why a limit of 0 still allows one full round.
bool TimeOutCount(TWaitState& w) {
  ++w.Polls;
  if (w.Polls != 0) return false;
  ++w.Wraps;
  return w.Wraps >= TimeOutT;
}

bool WaitSteuer(TPortAccess& port, std::uint8_t level, std::uint8_t* status) {
  TWaitState w;
  w.Level = level;
  for (;;) {
    std::uint8_t s = port.ReadStatus();
    if ((s & FSteuerE) == w.Level) {
      *status = s;
      return true;
    }
    if (TimeOutCount(w)) return false;
  }
}

bool SendeBlk(TPortAccess& port, const void* B, std::uint16_t C) {
  if (C == 0) return true;
  TRealTimeGuard guard(port.WantsRealTime());
  const auto* p = static_cast<const std::uint8_t*>(B);
  std::uint8_t status = 0;
  for (std::uint16_t i = 0; i < C; ++i) {
    port.WriteData(FSteuerS);  // start level: a byte follows
    std::uint8_t b = p[i];
    // Bits go out lowest first, the even ones after a high level and the odd ones after a low
    // level.
    for (int pair = 0; pair < 4; ++pair) {
      if (!WaitSteuer(port, FSteuerE, &status)) return false;
      port.WriteData(b & 1);
      b >>= 1;
      if (!WaitSteuer(port, 0, &status)) return false;
      port.WriteData(b & 1);
      b >>= 1;
    }
    // The fifth pulse acknowledges bit 7.
    if (!WaitSteuer(port, FSteuerE, &status)) return false;
    if (!WaitSteuer(port, 0, &status)) return false;
    // Lowers the line after the closing low, so that bit 7 is not taken for the next start level.
    port.WriteData(0);
  }
  return true;
}

bool EmpfangeBlk(TPortAccess& port, void* B, std::uint16_t C) {
  if (C == 0) return true;
  TRealTimeGuard guard(port.WantsRealTime());
  auto* p = static_cast<std::uint8_t*>(B);
  std::uint8_t status = 0;
  for (std::uint16_t i = 0; i < C; ++i) {
    if (!WaitSteuer(port, FSteuerE, &status)) return false;
    std::uint8_t low = StatusNibble(status);
    if (!WaitSteuer(port, 0, &status)) return false;
    std::uint8_t high = StatusNibble(status);
    // The high level carries the low nibble: 4 and then 3 give $34. After a time-out, the bytes
    // already received stay in B.
    p[i] = static_cast<std::uint8_t>(low | (high << 4));
  }
  return true;
}

TSharpT::TSharpT(std::unique_ptr<TPortAccess> port, std::uint16_t TOutT) : port_(std::move(port)) {
  SetPorts(port_->BaseAddress());
  // TimeOutCount reads this shared value, so the link opened last sets the limit for all.
  TimeOutT = TOutT;
  InitSteuer();
}

// The body runs before port_ is destroyed, so the final write still has its port.
TSharpT::~TSharpT() { InitSteuer(); }

bool TSharpT::SendeBlock(const void* B, std::uint16_t C) { return SendeBlk(*port_, B, C); }

bool TSharpT::EmpfangeBlock(void* B, std::uint16_t C) { return EmpfangeBlk(*port_, B, C); }

// Raising the thread and locking the memory take milliseconds; between a
// read command and its data the pocket computer's first levels would pass.
void TSharpT::BeginCommand() { command_ = std::make_unique<TRealTimeGuard>(port_->WantsRealTime()); }

void TSharpT::EndCommand() { command_.reset(); }

void TSharpT::InitSteuer() { port_->WriteData(0); }

void TSharpT::SetPorts(std::uint16_t BasisPort) {
  DatenPort = static_cast<std::uint16_t>(BasisPort + DatenRel);
  EinPort = static_cast<std::uint16_t>(BasisPort + EinRel);
  AusPort = static_cast<std::uint16_t>(BasisPort + AusRel);
}

}  // namespace lnk
