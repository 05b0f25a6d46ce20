// A program transfer against a stepped simulated pocket computer with one
// injected fault, and what came of it, for the fault-injection tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/program_transfer.h"
#include "link/sim_sharp.h"
#include "model/basic_program.h"

namespace faulttest {

struct TFault {
  lnk::TSimFaults Faults;
  std::uint64_t HoldTicks = 1;   // reads each level is held: the peer's pace
  std::uint64_t PauseTicks = 0;  // the hold of Faults.PauseAtEdge
  std::uint16_t TimeOut = 1;     // the link's time-out factor
};

struct TOutcome {
  std::vector<std::string> Messages;  // what the error sink was shown
  int Bells = 0;
  std::uint64_t Reads = 0;  // polls of the status register
  std::int64_t Edges = 0;   // levels the peer produced
  // The longest run of polls that saw no change, and the run at the end:
  // how long the PC waited for a level that did not come.
  std::uint64_t LongestWait = 0;
  std::uint64_t WaitAtEnd = 0;
};

// Downloads from a machine holding memory into prg.
TOutcome Download(const lnk::TSimMemory& memory, model::TBasicProgram& prg, const TFault& f, lnk::TGetResult* result);
// Uploads prg into a machine holding memory; memory is what the machine
// holds afterwards.
TOutcome Upload(lnk::TSimMemory& memory, const model::TBasicProgram& prg, const TFault& f, lnk::TPutResult* result);

// A program of the given typed lines, a separator row opening a new merge
// area.
std::unique_ptr<model::TBasicProgram> TypedProgram(const std::vector<std::string>& rows);

// A machine's memory that holds prg at its upload base.
lnk::TSimMemory MemoryHolding(const model::TBasicProgram& prg);

}  // namespace faulttest
