// Runs one transfer with one fault on a stepped port: every poll is one
// tick of the peer, so a time-out costs a known number of polls, not time.
#include "fault_link.h"

#include "link/sim_port.h"
#include "model/constants.h"
#include "model/memory_image.h"

namespace faulttest {

namespace {

class TKeepSink : public lnk::TLinkErrorSink {
 public:
  void ShowError(const std::string& message) override { Messages.push_back(message); }
  std::vector<std::string> Messages;
};

// Counts the polls between changes of the status register.
class TWatchPort : public lnk::TPortAccess {
 public:
  TWatchPort(std::unique_ptr<lnk::TPortAccess> inner, TOutcome& out) : inner_(std::move(inner)), out_(out) {}

  // A first or changed reading sets the run to 0, and each repeat adds one. Readings A A A B B
  // give runs 0 1 2 0 1, so LongestWait ends at 2 and WaitAtEnd at 1.
  std::uint8_t ReadStatus() override {
    const std::uint8_t s = inner_->ReadStatus();
    if (out_.Reads++ == 0 || s != last_) {
      last_ = s;
      out_.WaitAtEnd = 0;
    } else if (++out_.WaitAtEnd > out_.LongestWait) {
      out_.LongestWait = out_.WaitAtEnd;
    }
    return s;
  }
  void WriteData(std::uint8_t value) override { inner_->WriteData(value); }
  std::uint16_t BaseAddress() const override { return inner_->BaseAddress(); }

 private:
  std::unique_ptr<lnk::TPortAccess> inner_;
  // Refers to the outcome in Run, which is declared before the port and so outlives it.
  TOutcome& out_;
  std::uint8_t last_ = 0;
};

// Memory goes in and out: the peer works on its own copy, which is written back after the transfer
// even when that failed, so a partly done upload can be seen.
template <class F>
TOutcome Run(lnk::TSimMemory& memory, const TFault& f, F transfer) {
  TOutcome out;
  lnk::TSimSharp peer;
  peer.KeepLog = false;
  peer.Memory() = memory;
  peer.Faults = f.Faults;
  TKeepSink sink;
  {
    // The link owns the watching port, which owns the stepped one. All are gone at the end of this
    // block, before the results are collected.
    auto port = std::make_unique<lnk::TSteppedSimPort>(peer, f.HoldTicks, nullptr, f.PauseTicks);
    lnk::TSharpK sharp(std::make_unique<TWatchPort>(std::move(port), out), f.TimeOut, &sink);
    sharp.AutoTerm = false;
    sharp.BellHook = [&out] { ++out.Bells; };
    transfer(sharp);
  }
  memory = peer.Memory();
  out.Messages = sink.Messages;
  out.Edges = peer.Edges();
  return out;
}

}  // namespace

TOutcome Download(const lnk::TSimMemory& memory, model::TBasicProgram& prg, const TFault& f, lnk::TGetResult* result) {
  // Run writes the peer's memory back, so the caller's const memory needs a copy to take that.
  lnk::TSimMemory copy = memory;
  return Run(copy, f, [&](lnk::TSharpK& k) { *result = lnk::GetBasicPrg(prg, k); });
}

TOutcome Upload(lnk::TSimMemory& memory, const model::TBasicProgram& prg, const TFault& f, lnk::TPutResult* result) {
  return Run(memory, f, [&](lnk::TSharpK& k) { *result = lnk::PutBasicPrg(prg, k); });
}

std::unique_ptr<model::TBasicProgram> TypedProgram(const std::vector<std::string>& rows) {
  auto prg = std::make_unique<model::TBasicProgram>();
  for (const auto& r : rows) {
    if (r == model::MergeLine) {
      // Later rows go to the last area, so two separators in a row leave an empty area between
      // them.
      prg->Insert(new model::TLineCollection());
      continue;
    }
    auto line = std::make_unique<model::TBasicLine>();
    // The area takes over an accepted line; a row that does not parse is left out and its line
    // freed.
    if (line->SetFullData(r) == model::fdOk) prg->Area(prg->Count() - 1)->InsLine(line.release());
  }
  return prg;
}

lnk::TSimMemory MemoryHolding(const model::TBasicProgram& prg) {
  lnk::TSimSharp peer;  // starts holding the empty program
  const model::TMemoryImage img = model::BuildMemoryImage(prg);
  // The image alone is not enough: the pointer bytes written next tell where the program lies.
  for (std::size_t i = 0; i < img.Bytes.size(); ++i) peer.Memory()[img.Base + i] = img.Bytes[i];
  const auto ptr = img.PointerBytes();
  for (std::size_t i = 0; i < ptr.size(); ++i) peer.Memory()[model::BasicPnt + i] = ptr[i];
  return peer.Memory();
}

}  // namespace faulttest
