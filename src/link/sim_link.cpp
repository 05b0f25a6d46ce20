// The command layer on a simulated pocket computer with a memory file.
#include "link/sim_link.h"

#include "link/sim_port.h"

namespace lnk {

// TSimMachineHolder is the first base, so Machine exists before the port refers to it and is
// destroyed only after the link.
TSimSharpK::TSimSharpK(std::string memoryFile, std::uint16_t ToT, TLinkErrorSink* sink)
    : TSharpK(std::make_unique<TSteppedSimPort>(*Machine), ToT, sink), file_(std::move(memoryFile)) {}

TSimSharpK::~TSimSharpK() { SaveMemory(); }

bool TSimSharpK::SaveMemory() {
  // The write count stands for the content: if it has not moved since the last save, the file is
  // left alone.
  if (Machine->MemoryWrites() == saved_) return true;
  std::string error;
  if (!Machine->SaveMemoryFile(file_, &error)) {
    ShowMessage(error);
    return false;
  }
  // Updated only after a successful save, so a failed one is tried again at the next call.
  saved_ = Machine->MemoryWrites();
  return true;
}

std::unique_ptr<TSimSharpK> OpenSimLink(const std::string& memoryFile, std::uint16_t ToT, TLinkErrorSink* sink) {
  TSimSharp loaded;
  std::string error;
  if (!loaded.LoadMemoryFile(memoryFile, &error)) {
    if (sink) {
      sink->ShowError(error);
    } else {
      TStderrErrorSink().ShowError(error);
    }
    return nullptr;
  }
  auto link = std::make_unique<TSimSharpK>(memoryFile, ToT, sink);
  link->Peer().Memory() = loaded.Memory();
  return link;
}

}  // namespace lnk
