// A download from a simulated pocket computer whose memory, pointer block
// and cable faults come from the fuzzer. Layout of the input: one byte that
// picks the fault, a word that says where it strikes, the six bytes of the
// pointer block, then the bytes that lie from the start address upward.
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "link/program_transfer.h"
#include "link/sim_port.h"
#include "link/sim_sharp.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "program_checks.h"

namespace fuzz {

namespace {

class TKeepSink : public lnk::TLinkErrorSink {
 public:
  void ShowError(const std::string& message) override { Messages.push_back(message); }
  std::vector<std::string> Messages;
};

enum TFault : std::uint8_t { fNone, fStop, fFlip, fDrop };

struct TRun {
  lnk::TGetResult Result = lnk::TGetResult::Failed;
  std::unique_ptr<model::TBasicProgram> Prg = std::make_unique<model::TBasicProgram>();
  std::vector<std::string> Messages;
  std::vector<std::uint8_t> Sent;
  std::uint64_t Reads = 0;
  int Bells = 0;
};

TRun Download(const lnk::TSimMemory& memory, TFault fault, std::int64_t at) {
  TRun run;
  lnk::TSimSharp peer;
  peer.Memory() = memory;
  if (fault == fStop) peer.Faults.StopAfterEdges = at;
  if (fault == fFlip) peer.Faults.FlipBit = at;
  if (fault == fDrop) peer.Faults.DropEdge = at;
  lnk::TSimProbe probe;
  TKeepSink sink;
  {
    // Time-out factor 1: a silent peer costs one wait of 65536 polls.
    lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer, 1, &probe), 1, &sink);
    sharp.AutoTerm = false;
    sharp.BellHook = [&run] { ++run.Bells; };
    run.Result = lnk::GetBasicPrg(*run.Prg, sharp);
  }
  run.Messages = sink.Messages;
  run.Sent = peer.Sent();
  run.Reads = probe.Reads;
  return run;
}

}  // namespace

int FuzzDownload(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  model::RegisterBasic();
  const auto fault = static_cast<TFault>(data[0] & 3);
  const std::int64_t at = data[1] | data[2] << 8;
  auto memory = std::make_unique<lnk::TSimMemory>();
  memory->fill(0);
  const std::uint8_t* pointers = data + 3;
  const auto start = static_cast<std::uint16_t>(pointers[0] | pointers[1] << 8);
  const auto end = static_cast<std::uint16_t>(pointers[2] | pointers[3] << 8);
  for (std::size_t i = 9; i < size; ++i) (*memory)[static_cast<std::uint16_t>(start + (i - 9))] = data[i];
  for (std::size_t i = 0; i < 6; ++i) (*memory)[model::BasicPnt + i] = pointers[i];

  const TRun run = Download(*memory, fault, at);
  const std::string fresh = model::ProgramFileBytes(model::TBasicProgram());

  // Every handshake wait gives up after 65536 polls: however the peer
  // misbehaves, the download ends within that many polls per wait.
  const std::int64_t length = static_cast<std::int64_t>(end) - start + 1;
  const std::uint64_t waits = 3 * 5 * 10 + 6 * 2 + (length > 0 ? 2 * static_cast<std::uint64_t>(length) : 0);
  FUZZ_CHECK(run.Reads <= (waits + 1) * 65537);

  switch (run.Result) {
    case lnk::TGetResult::Loaded:
      FUZZ_CHECK(run.Messages.empty());
      FUZZ_CHECK(run.Bells == 1);
      FUZZ_CHECK(run.Prg->BasisAdr == start);
      CheckProgram(*run.Prg);
      break;
    case lnk::TGetResult::NoProgram:
      FUZZ_CHECK(run.Messages.empty());
      FUZZ_CHECK(run.Bells == 0);
      FUZZ_CHECK(model::ProgramFileBytes(*run.Prg) == fresh);
      break;
    case lnk::TGetResult::Failed:
      FUZZ_CHECK(run.Messages.size() == 1);
      FUZZ_CHECK(run.Bells == 0);
      FUZZ_CHECK(model::ProgramFileBytes(*run.Prg) == fresh);
      break;
  }

  if (fault == fNone) {
    // A sound cable never fails a transfer: only the pointer block or the
    // image can be refused.
    FUZZ_CHECK(run.Messages.empty() || run.Messages[0] != lnk::FormatLinkError(lnk::ksSendError));
    FUZZ_CHECK(run.Messages.empty() || run.Messages[0] != lnk::FormatLinkError(lnk::ksReciveError));
    FUZZ_CHECK(run.Sent.size() >= 6);
    for (std::size_t i = 0; i < run.Sent.size(); ++i) {
      const std::uint16_t addr =
          i < 6 ? static_cast<std::uint16_t>(model::BasicPnt + i) : static_cast<std::uint16_t>(start + (i - 6));
      FUZZ_CHECK(run.Sent[i] == (*memory)[addr]);
    }
    if (run.Result == lnk::TGetResult::Loaded) {
      // What arrived is what the machine holds, split as a split does.
      std::vector<std::uint8_t> image(run.Sent.begin() + 6, run.Sent.end());
      FUZZ_CHECK(image.size() == static_cast<std::size_t>(length));
      model::TBasicProgram direct;
      FUZZ_CHECK(model::SplitMemoryImage(direct, image.data(), image.size(), start, nullptr));
      FUZZ_CHECK(SamePrograms(direct, *run.Prg));
    }
  } else if (fault == fStop && run.Result != lnk::TGetResult::Failed) {
    // Falling silent after the transfer is over changes nothing.
    const TRun clean = Download(*memory, fNone, 0);
    FUZZ_CHECK(clean.Result == run.Result);
    FUZZ_CHECK(SamePrograms(*clean.Prg, *run.Prg));
  }
  return 0;
}

}  // namespace fuzz
