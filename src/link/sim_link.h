// The SHARP command layer on a simulated pocket computer whose memory lives
// in a file: for everyone without a cable, in the application and in
// kobalin-conv alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "link/kommun.h"
#include "link/sim_sharp.h"

namespace lnk {

// Holds the machine so that it outlives the link built on it.
class TSimMachineHolder {
 protected:
  TSimMachineHolder() : Machine(std::make_unique<TSimSharp>()) {}
  std::unique_ptr<TSimSharp> Machine;
};

// A TSharpK on a stepped simulated pocket computer. Its memory is read from
// the file when the link opens and written back after every write command,
// so what the bell announces is on disk, and when the link closes.
class TSimSharpK : private TSimMachineHolder, public TSharpK {
 public:
  // Use OpenSimLink, which refuses a memory file that cannot be used.
  TSimSharpK(std::string memoryFile, std::uint16_t ToT, TLinkErrorSink* sink);
  ~TSimSharpK() override;

  // Writes the memory file if the memory changed since it was read or last
  // saved; a failure is shown through the sink and returns false.
  bool SaveMemory();
  // A memory file that cannot be written fails the write command at once.
  bool WriteCompleted() override { return SaveMemory(); }

  TSimSharp& Peer() { return *Machine; }
  const std::string& MemoryFile() const { return file_; }

 private:
  std::string file_;
  std::uint64_t saved_ = 0;
};

// Opens the link on the simulated pocket computer of memoryFile (missing:
// a machine without a program). nullptr after the sink has shown why the
// file cannot be used; the file is then left as it is.
std::unique_ptr<TSimSharpK> OpenSimLink(const std::string& memoryFile, std::uint16_t ToT, TLinkErrorSink* sink);

}  // namespace lnk
