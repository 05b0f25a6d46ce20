// The resident communication program of the simulated pocket computer.
#include "link/sim_sharp.h"

#include <cerrno>
#include <cstring>

#include "link/kommun.h"
#include "link/link_state.h"
#include "sys/files.h"

namespace lnk {

namespace {
constexpr std::uint16_t EmptyBase = 0x8200;
constexpr std::uint16_t PointerBlock = 0xFF01;
}  // namespace

TSimSharp::TSimSharp() : mem_(std::make_unique<TSimMemory>()) { ClearToEmptyProgram(); }

void TSimSharp::ClearToEmptyProgram() {
  mem_->fill(0);
  (*mem_)[EmptyBase] = 0xFF;
  (*mem_)[EmptyBase + 1] = 0xFF;
  // Each pointer is stored low byte first from $FF01 on, so $8200 goes into memory as $00 $82.
  const std::uint16_t ptr[3] = {EmptyBase, EmptyBase + 1, EmptyBase};
  for (std::size_t i = 0; i < 3; ++i) {
    (*mem_)[PointerBlock + 2 * i] = static_cast<std::uint8_t>(ptr[i] & 0xFF);
    (*mem_)[PointerBlock + 2 * i + 1] = static_cast<std::uint8_t>(ptr[i] >> 8);
  }
}

bool TSimSharp::LoadMemoryFile(const std::string& path, std::string* error) {
  // Never more than the memory holds: a link to /dev/zero or a huge file
  // is refused before it is read, a named pipe without blocking.
  const sys::TReadResult data = sys::ReadFile(path, SimMemorySize);
  // A missing file counts as success: the machine starts without a program.
  if (data.Error == sys::TReadError::Missing) {
    ClearToEmptyProgram();
    return true;
  }
  // A file refused as too large comes back without data, so its length for the message is taken
  // from the result itself.
  const std::uint64_t size = data ? data.Data->size() : data.Size;
  if (data.Error == sys::TReadError::TooLarge || (data && size != SimMemorySize)) {
    if (error) {
      *error = "Die Speicherdatei " + path + " ist " + std::to_string(size) +
               " Bytes lang, erwartet sind genau 65536 Bytes. Sie bleibt unver\x84ndert.";
    }
    return false;
  }
  if (!data) {
    if (error) *error = "Die Speicherdatei " + path + " kann nicht gelesen werden: " + data.Reason;
    return false;
  }
  // The size test above guarantees exactly SimMemorySize bytes here, so the copy fills the memory
  // completely and cannot run past either end.
  std::memcpy(mem_->data(), data.Data->data(), SimMemorySize);
  return true;
}

bool TSimSharp::SaveMemoryFile(const std::string& path, std::string* error) const {
  const sys::TWriteResult r =
      sys::WriteFileSafely(path, std::string_view(reinterpret_cast<const char*>(mem_->data()), SimMemorySize));
  if (r.Ok()) return true;
  if (error) *error = "Die Speicherdatei " + path + " kann nicht geschrieben werden: " + r.Reason;
  return false;
}

// The low byte comes first. The cast wraps the second address, so Word(0xFFFF) takes its high byte
// from address 0.
std::uint16_t TSimSharp::Word(std::uint16_t addr) const {
  return static_cast<std::uint16_t>((*mem_)[addr] | ((*mem_)[static_cast<std::uint16_t>(addr + 1)] << 8));
}

bool TSimSharp::Silent() const {
  return terminated_ || (Faults.StopAfterEdges >= 0 && edges_ >= Faults.StopAfterEdges);
}

// An edge is counted even when it is dropped: the caller's state still moves on, and only the
// status byte keeps its old value. Counting starts at 0, so a fault set to -1 matches no edge.
void TSimSharp::Change(std::uint8_t level, std::uint8_t nibbleLines) {
  std::int64_t index = edges_++;
  pausing_ = index == Faults.PauseAtEdge;
  if (index == Faults.DropEdge) return;
  // Data and handshake change together: the data is on the lines no later
  // than the edge.
  status_ = static_cast<std::uint8_t>(level | nibbleLines);
}

// The bit must come in as 0 or 1, because the inversion touches bit 0 only.
std::uint8_t TSimSharp::NextBit(std::uint8_t bit) {
  if (bits_++ == Faults.FlipBit) bit ^= 1;
  return bit;
}

// Takes four numbers from the same bit count as NextBit, lowest bit first. With bits_ at 8 and
// FlipBit at 10, the mask is 1 << 2 and the nibble's third bit is inverted.
std::uint8_t TSimSharp::TxNibble(std::uint8_t nibble) {
  if (Faults.FlipBit >= bits_ && Faults.FlipBit < bits_ + 4) {
    nibble ^= static_cast<std::uint8_t>(1u << (Faults.FlipBit - bits_));
  }
  bits_ += 4;
  return NibbleStatus(nibble);
}

TSimAction TSimSharp::Step(std::uint8_t pcData) {
  if (Silent()) return TSimAction::Waiting;
  switch (state_) {
    case TState::RxWaitStart:
      // No edge is made while the line is low. The closing level of the previous byte must be held
      // until the PC has lowered its line, or a leftover 1 from bit 7 would read as a new start.
      if ((pcData & FSteuerS) == 0) return TSimAction::Waiting;
      bitIndex_ = 0;
      current_ = 0;
      Change(FSteuerE, 0);
      state_ = TState::RxBit;
      return TSimAction::Changed;
    case TState::RxBit: {
      // The line is sampled before the next edge, since that edge tells the PC to replace the bit.
      std::uint8_t bit = NextBit(pcData & FSteuerS);
      current_ = static_cast<std::uint8_t>(current_ | (bit << bitIndex_));
      ++bitIndex_;
      // Bits 1..7 are asked for by alternating levels; the ninth level,
      // high, acknowledges bit 7.
      Change((bitIndex_ & 1) ? 0 : FSteuerE, 0);
      if (bitIndex_ == 8) state_ = TState::RxClose;
      return TSimAction::Changed;
    }
    case TState::RxClose:
      Change(0, 0);
      // This comes after the closing edge and picks the next state, which may be sending or dead
      // instead of waiting for another start.
      ByteReceived(current_);
      return TSimAction::Changed;
    case TState::TxLow:
      // The byte is kept for both halves, so a change to memory between the two steps cannot mix
      // two values.
      txByte_ = (*mem_)[addr_];
      Change(FSteuerE, TxNibble(txByte_ & 0x0F));
      state_ = TState::TxHigh;
      return TSimAction::Changed;
    case TState::TxHigh:
      Change(0, TxNibble(static_cast<std::uint8_t>(txByte_ >> 4)));
      if (KeepLog) sent_.push_back(txByte_);
      ++addr_;
      // The 16-bit address wraps from $FFFF to 0, and after the last byte the machine listens for
      // a command again.
      state_ = --remaining_ > 0 ? TState::TxLow : TState::RxWaitStart;
      return TSimAction::Changed;
    case TState::Dead:
      break;
  }
  return TSimAction::Waiting;
}

void TSimSharp::ByteReceived(std::uint8_t b) {
  if (KeepLog) received_.push_back(b);
  // Set first, because a terminate or read command below overrides it.
  state_ = TState::RxWaitStart;
  switch (phase_) {
    case TPhase::Command:
      command_ = b;
      if (b == cmSchreiben || b == cmLesen) {
        phase_ = TPhase::Header;
        headerLen_ = 0;
      } else if (b == cmTerminate) {
        terminated_ = true;
        state_ = TState::Dead;
      } else {
        // The phase stays at Command, so the byte after an unknown command is taken as a command
        // too.
        ++unknown_;
      }
      break;
    case TPhase::Header:
      header_[headerLen_++] = b;
      if (headerLen_ == 4) {
        // Address, then count, each low byte first: 00 82 10 00 means 16 bytes at $8200. A count
        // of 0 ends the command here with no data phase.
        addr_ = static_cast<std::uint16_t>(header_[0] | (header_[1] << 8));
        remaining_ = static_cast<std::uint32_t>(header_[2] | (header_[3] << 8));
        phase_ = TPhase::Command;
        if (remaining_ > 0 && command_ == cmSchreiben) phase_ = TPhase::WriteData;
        if (remaining_ > 0 && command_ == cmLesen) state_ = TState::TxLow;
      }
      break;
    case TPhase::WriteData:
      (*mem_)[addr_++] = b;
      ++memWrites_;
      if (--remaining_ == 0) phase_ = TPhase::Command;
      break;
  }
}

}  // namespace lnk
