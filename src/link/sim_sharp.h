// A simulated SHARP pocket computer running the resident communication
// program: 64 KiB of memory and the peer's side of the cable protocol as a
// state machine, paced from outside (stepped or by a thread of its own).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lnk {

inline constexpr std::size_t SimMemorySize = 65536;
using TSimMemory = std::array<std::uint8_t, SimMemorySize>;

// Faults the simulated machine can be told to make; -1 means none. Edges
// and bits are counted from 0 over the whole life of the machine, in both
// directions.
struct TSimFaults {
  std::int64_t StopAfterEdges = -1;  // falls silent once this many levels were produced
  std::int64_t DropEdge = -1;        // leaves out this level change: its bit or nibble is lost
  std::int64_t FlipBit = -1;         // this data bit crosses the cable inverted
  std::int64_t PauseAtEdge = -1;     // holds the level of this edge for the pause, not the pace
};

// What a step of the peer did.
enum class TSimAction { Waiting, Changed };

// The peer. Not thread-safe: exactly one pacer drives it at a time.
class TSimSharp {
 public:
  TSimSharp();  // memory holding an empty program

  // Memory as a file of exactly 65536 bytes. A missing file gives the
  // memory of a machine without a program; a file of another size, or one
  // that cannot be read, is refused with a message and changes nothing.
  bool LoadMemoryFile(const std::string& path, std::string* error);
  bool SaveMemoryFile(const std::string& path, std::string* error) const;
  // Memory holding no program: $FF $FF at $8200, pointers $8200, $8201, $8200.
  void ClearToEmptyProgram();

  // One step: given our peer's output line as it is now, does what the
  // resident program does next. Called again once the level was held.
  TSimAction Step(std::uint8_t pcData);
  std::uint8_t Status() const { return status_; }
  // True when the level produced last is the injected pause.
  bool Pausing() const { return pausing_; }

  TSimFaults Faults;
  // Keeps every byte received and sent (for the tests; off in benchmarks).
  bool KeepLog = true;

  TSimMemory& Memory() { return *mem_; }
  const TSimMemory& Memory() const { return *mem_; }
  std::uint16_t Word(std::uint16_t addr) const;

  const std::vector<std::uint8_t>& Received() const { return received_; }
  const std::vector<std::uint8_t>& Sent() const { return sent_; }
  void ClearLog() {
    received_.clear();
    sent_.clear();
  }
  std::int64_t Edges() const { return edges_; }
  bool Terminated() const { return terminated_; }
  bool Silent() const;  // stopped by a fault or terminated
  bool MemoryChanged() const { return memWrites_ > 0; }
  // Bytes written by commands since the machine started.
  std::uint64_t MemoryWrites() const { return memWrites_; }
  // Commands other than 1, 2 and 6 that arrived (and were ignored).
  int UnknownCommands() const { return unknown_; }

 private:
  enum class TState { RxWaitStart, RxBit, RxClose, TxLow, TxHigh, Dead };
  enum class TPhase { Command, Header, WriteData };

  void Change(std::uint8_t level, std::uint8_t nibbleLines);
  std::uint8_t NextBit(std::uint8_t bit);
  void ByteReceived(std::uint8_t b);
  std::uint8_t TxNibble(std::uint8_t nibble);

  std::unique_ptr<TSimMemory> mem_;
  std::uint8_t status_ = 0;
  TState state_ = TState::RxWaitStart;
  TPhase phase_ = TPhase::Command;
  int bitIndex_ = 0;
  std::uint8_t current_ = 0;
  std::uint8_t command_ = 0;
  std::uint8_t header_[4] = {};
  int headerLen_ = 0;
  std::uint16_t addr_ = 0;
  std::uint32_t remaining_ = 0;
  std::uint8_t txByte_ = 0;
  std::int64_t edges_ = 0;
  std::int64_t bits_ = 0;
  bool pausing_ = false;
  bool terminated_ = false;
  std::uint64_t memWrites_ = 0;
  int unknown_ = 0;
  std::vector<std::uint8_t> received_;
  std::vector<std::uint8_t> sent_;
};

}  // namespace lnk
