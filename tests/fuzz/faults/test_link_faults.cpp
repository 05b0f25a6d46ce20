// Faults on the cable at every point of whole transfers: the pocket computer
// falls silent, slows down, pauses, loses a level or flips a bit. Each ends
// in the error the command layer names for that point, no wait outlasts the
// time-out, and the program in the PC stays as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "fault_link.h"
#include "link/kommun.h"
#include "link/sim_port.h"
#include "model/constants.h"
#include "model/memory_image.h"
#include "model/program_file.h"

namespace {

using faulttest::TFault;
using faulttest::TOutcome;
using lnk::TGetResult;
using lnk::TPutResult;

constexpr std::uint64_t Limit(std::uint16_t t) { return 65536ull * (t == 0 ? 1 : t); }

// Two merge areas, an empty one between them, quoted text and keywords.
const std::vector<std::string> kRows = {"10 for i=1 to 10:print i:next i", "20 \"ANFANG\" input \"wert\";a",
                                        "30 if a>9 then goto 10",          std::string(model::MergeLine),
                                        std::string(model::MergeLine),     "5 rem zweiter bereich",
                                        "15 a$=mid$(b$,1,2):beep 1",       "25 end"};

// Download edges: a command record is 5 bytes of ten levels each, a byte
// back two levels.
constexpr std::int64_t kRecordEdges = 50;
constexpr std::int64_t kPointerEdges = 12;

std::string FileOf(const model::TBasicProgram& prg) { return model::ProgramFileBytes(prg); }
const std::string kFresh = FileOf(model::TBasicProgram());

// The code the command layer reports when the cable stops at edge n of a
// download: sending a record fails with 3, receiving data with 2.
int DownloadCode(std::int64_t n) {
  const bool inRecord = n < kRecordEdges || (n >= kRecordEdges + kPointerEdges && n < 2 * kRecordEdges + kPointerEdges);
  return inRecord ? lnk::ksSendError : lnk::ksReciveError;
}

void Print(const char* what, const std::map<std::string, int>& tally) {
  std::printf("[faults] %s:", what);
  for (const auto& [k, v] : tally) std::printf(" %s=%d", k.c_str(), v);
  std::printf("\n");
}

class LinkFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    model::RegisterBasic();
    prg = faulttest::TypedProgram(kRows);
    memory = faulttest::MemoryHolding(*prg);
    model::TBasicProgram back;
    TGetResult r;
    clean = faulttest::Download(memory, back, {}, &r);
    ASSERT_EQ(r, TGetResult::Loaded);
    ASSERT_TRUE(clean.Messages.empty());
    ASSERT_EQ(FileOf(back), FileOf(*prg));
  }

  std::unique_ptr<model::TBasicProgram> prg;
  lnk::TSimMemory memory;
  TOutcome clean;
};

TEST_F(LinkFaults, DownloadFallingSilentAtEveryEdge) {
  std::map<std::string, int> tally;
  for (std::uint16_t timeout : std::initializer_list<std::uint16_t>{1, 3}) {
    for (std::int64_t n = 0; n < clean.Edges; n += timeout == 1 ? 1 : 5) {
      TFault f;
      f.TimeOut = timeout;
      f.Faults.StopAfterEdges = n;
      model::TBasicProgram got;
      TGetResult r;
      const TOutcome o = faulttest::Download(memory, got, f, &r);
      ASSERT_EQ(r, TGetResult::Failed) << n;
      ASSERT_EQ(o.Messages, std::vector<std::string>{lnk::FormatLinkError(DownloadCode(n))}) << n;
      ASSERT_EQ(FileOf(got), kFresh) << n;
      ASSERT_EQ(o.Bells, 0);
      // The PC gave the silent line exactly one time-out, then gave up.
      ASSERT_LE(o.WaitAtEnd, Limit(timeout) + 2) << n;
      ASSERT_GE(o.WaitAtEnd, Limit(timeout) - 2) << n;
      ++tally[DownloadCode(n) == lnk::ksSendError ? "code3" : "code2"];
    }
  }
  Print("download stop-after-N-edges", tally);
}

TEST_F(LinkFaults, UploadFallingSilentAtEveryEdgeKeepsTheProgram) {
  const std::string before = FileOf(*prg);
  const model::TMemoryImage img = model::BuildMemoryImage(*prg);
  // Edges before the data of the pointer block: image record, image,
  // pointer record, ten levels per byte.
  const std::int64_t pointerData = (5 + static_cast<std::int64_t>(img.Bytes.size()) + 5) * 10;
  const std::int64_t total = pointerData + 6 * 10;
  std::map<std::string, int> tally;
  for (std::int64_t n = 0; n < total; ++n) {
    lnk::TSimMemory mem = lnk::TSimSharp().Memory();
    TFault f;
    f.Faults.StopAfterEdges = n;
    TPutResult r;
    const TOutcome o = faulttest::Upload(mem, *prg, f, &r);
    ASSERT_EQ(r, TPutResult::Failed) << n;
    ASSERT_EQ(o.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksSendError)}) << n;
    ASSERT_EQ(o.Bells, 0);
    ASSERT_LE(o.WaitAtEnd, Limit(1) + 2) << n;
    ASSERT_EQ(FileOf(*prg), before) << n;
    // Until the pointer block's data goes out, the machine's pointers still
    // describe its old, empty program.
    if (n < pointerData) {
      ASSERT_EQ(mem[model::BasicPnt + 2] | mem[model::BasicPnt + 3] << 8, 0x8201) << n;
      ++tally["code3-old-pointers"];
    } else {
      ++tally["code3-pointers-partly-written"];
    }
  }
  // One more level and the upload is through.
  lnk::TSimMemory mem = lnk::TSimSharp().Memory();
  TFault f;
  f.Faults.StopAfterEdges = total;
  TPutResult r;
  faulttest::Upload(mem, *prg, f, &r);
  EXPECT_EQ(r, TPutResult::Sent);
  Print("upload stop-after-N-edges", tally);
}

TEST_F(LinkFaults, SlowButSteadyMachineNeverTimesOut) {
  for (std::uint64_t hold : {1000ull, 60000ull}) {
    TFault f;
    f.HoldTicks = hold;
    TFault up = f;
    up.HoldTicks = hold / 2;  // ten levels a byte: half the hold keeps it quick
    model::TBasicProgram got;
    TGetResult g;
    const TOutcome o = faulttest::Download(memory, got, f, &g);
    EXPECT_EQ(g, TGetResult::Loaded) << hold;
    EXPECT_TRUE(o.Messages.empty());
    EXPECT_EQ(FileOf(got), FileOf(*prg));
    lnk::TSimMemory mem = lnk::TSimSharp().Memory();
    TPutResult p;
    EXPECT_TRUE(faulttest::Upload(mem, *prg, up, &p).Messages.empty());
    EXPECT_EQ(p, TPutResult::Sent) << hold;
    EXPECT_EQ(mem, memory);
  }
}

TEST_F(LinkFaults, MachineSlowerThanTheTimeOutFailsAtOnce) {
  TFault f;
  f.HoldTicks = Limit(1) + 1000;
  model::TBasicProgram got;
  TGetResult g;
  const TOutcome o = faulttest::Download(memory, got, f, &g);
  EXPECT_EQ(g, TGetResult::Failed);
  EXPECT_EQ(o.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksSendError)});
  EXPECT_EQ(FileOf(got), kFresh);
  EXPECT_LT(o.Reads, 2 * Limit(1));
}

// A pause on one level: shorter than the time-out it costs nothing, longer
// it fails like a silent line at that edge.
TEST_F(LinkFaults, PauseAtEdgesAcrossTheDownload) {
  std::map<std::string, int> tally;
  for (std::int64_t n = 0; n + 1 < clean.Edges; n += 3) {
    for (bool tooLong : {false, true}) {
      TFault f;
      f.Faults.PauseAtEdge = n;
      f.PauseTicks = tooLong ? Limit(1) + 1000 : Limit(1) - 1000;
      model::TBasicProgram got;
      TGetResult r;
      const TOutcome o = faulttest::Download(memory, got, f, &r);
      ASSERT_LE(o.LongestWait, Limit(1) + 2) << n;
      if (!tooLong) {
        ASSERT_EQ(r, TGetResult::Loaded) << n;
        ASSERT_EQ(FileOf(got), FileOf(*prg)) << n;
        ++tally["short-pause-loaded"];
      } else {
        // The level after edge n does not come in time.
        ASSERT_EQ(r, TGetResult::Failed) << n;
        ASSERT_EQ(o.Messages, std::vector<std::string>{lnk::FormatLinkError(DownloadCode(n + 1))}) << n;
        ASSERT_EQ(FileOf(got), kFresh) << n;
        ++tally[DownloadCode(n + 1) == lnk::ksSendError ? "long-pause-code3" : "long-pause-code2"];
      }
    }
  }
  Print("download pause-at-edge", tally);
}

// Without a checksum on the cable a damaged byte can arrive unnoticed; what
// must hold is that a failure is told once and leaves the new program
// empty, and that no damage makes the PC wait beyond the time-out.
std::string Classify(TGetResult r, const TOutcome& o, const std::string& got, const std::string& want) {
  if (r == TGetResult::Loaded) return got == want ? "loaded-intact" : "loaded-damaged";
  if (r == TGetResult::NoProgram) return "no-program";
  if (o.Messages.size() != 1) return "bad-message-count";
  if (o.Messages[0] == lnk::FormatLinkError(lnk::ksSendError)) return "code3";
  if (o.Messages[0] == lnk::FormatLinkError(lnk::ksReciveError)) return "code2";
  if (o.Messages[0] == lnk::FormatLinkError(lnk::ksError)) return "bad-pointer-block";
  return "bad-image";
}

TEST_F(LinkFaults, DownloadWithABitFlippedAnywhere) {
  const std::int64_t bits = (3 * 5 * 8) + (clean.Edges - 3 * kRecordEdges) * 2;
  std::map<std::string, int> tally;
  for (std::int64_t b = 0; b < bits; ++b) {
    TFault f;
    f.Faults.FlipBit = b;
    model::TBasicProgram got;
    TGetResult r;
    const TOutcome o = faulttest::Download(memory, got, f, &r);
    const std::string kind = Classify(r, o, FileOf(got), FileOf(*prg));
    ASSERT_NE(kind, "bad-message-count") << b;
    if (r == TGetResult::Loaded) {
      ASSERT_TRUE(o.Messages.empty() && o.Bells == 1) << b;
    } else {
      ASSERT_EQ(FileOf(got), kFresh) << b;
    }
    ASSERT_LE(o.LongestWait, Limit(1) + 2) << b;
    ++tally[kind];
  }
  Print("download flip-bit", tally);
}

TEST_F(LinkFaults, DownloadWithALevelLostAnywhere) {
  std::map<std::string, int> tally;
  for (std::int64_t n = 0; n < clean.Edges; ++n) {
    TFault f;
    f.Faults.DropEdge = n;
    model::TBasicProgram got;
    TGetResult r;
    const TOutcome o = faulttest::Download(memory, got, f, &r);
    const std::string kind = Classify(r, o, FileOf(got), FileOf(*prg));
    ASSERT_NE(kind, "bad-message-count") << n;
    if (r != TGetResult::Loaded) {
      ASSERT_EQ(FileOf(got), kFresh) << n;
    }
    ASSERT_LE(o.LongestWait, Limit(1) + 2) << n;
    ++tally[kind];
  }
  Print("download drop-edge", tally);
}

// What the machine holds after an upload, read straight from its memory.
std::string MachineProgram(const lnk::TSimMemory& mem) {
  model::TProgramPointers p;
  model::DecodePointerBytes(mem.data() + model::BasicPnt, 6, p);
  const std::int32_t length = static_cast<std::int32_t>(p.End) - p.Start + 1;
  if (length < 2) return "unreadable";
  model::TBasicProgram prg;
  if (!model::SplitMemoryImage(prg, mem.data() + p.Start, static_cast<std::size_t>(length), p.Start, nullptr))
    return "unreadable";
  return FileOf(prg);
}

TEST_F(LinkFaults, UploadWithABitFlippedOrALevelLostAnywhere) {
  const std::string before = FileOf(*prg);
  const std::int64_t bytes = 5 + static_cast<std::int64_t>(model::BuildMemoryImage(*prg).Bytes.size()) + 5 + 6;
  std::map<std::string, int> tally;
  for (bool drop : {false, true}) {
    const std::int64_t count = drop ? bytes * 10 : bytes * 8;
    for (std::int64_t n = 0; n < count; ++n) {
      lnk::TSimMemory mem = lnk::TSimSharp().Memory();
      TFault f;
      (drop ? f.Faults.DropEdge : f.Faults.FlipBit) = n;
      TPutResult r;
      const TOutcome o = faulttest::Upload(mem, *prg, f, &r);
      ASSERT_EQ(FileOf(*prg), before) << n;
      ASSERT_LE(o.LongestWait, Limit(1) + 2) << n;
      std::string kind = drop ? "drop-" : "flip-";
      if (r == TPutResult::Failed) {
        // An upload only sends: whatever goes wrong is a send error.
        ASSERT_EQ(o.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksSendError)}) << n;
        ASSERT_EQ(o.Bells, 0);
        kind += "code3";
      } else {
        ASSERT_EQ(r, TPutResult::Sent) << n;
        ASSERT_TRUE(o.Messages.empty()) << n;
        const std::string held = MachineProgram(mem);
        kind += held == before ? "sent-intact" : held == "unreadable" ? "sent-unreadable" : "sent-damaged";
      }
      ++tally[kind];
    }
  }
  Print("upload flip-bit and drop-edge", tally);
}

}  // namespace

namespace {

// The same with the machine in a thread of its own, pacing the cable in
// real time: falling silent still ends in one error after one time-out.
TEST(ThreadedLinkFaults, DownloadFallingSilentEndsInTheRightError) {
  model::RegisterBasic();
  auto prg = faulttest::TypedProgram(kRows);
  const lnk::TSimMemory memory = faulttest::MemoryHolding(*prg);
  for (std::int64_t n : {0, 55, 80, 150}) {
    lnk::TSimSharp peer;
    peer.KeepLog = false;
    peer.Memory() = memory;
    peer.Faults.StopAfterEdges = n;
    lnk::TSimPace pace;
    pace.Hold = std::chrono::microseconds(1);
    pace.WaitForPc = true;
    std::vector<std::string> messages;
    struct TSink : lnk::TLinkErrorSink {
      std::vector<std::string>* Out;
      void ShowError(const std::string& m) override { Out->push_back(m); }
    } sink;
    sink.Out = &messages;
    model::TBasicProgram got;
    TGetResult r;
    {
      // Counted in polls, a time-out of factor 1 can pass while a loaded
      // host keeps the machine's thread off the processor; 300 cannot.
      lnk::TSharpK sharp(std::make_unique<lnk::TThreadedSimPort>(peer, pace), 300, &sink);
      sharp.AutoTerm = false;
      sharp.BellHook = [] {};
      r = lnk::GetBasicPrg(got, sharp);
    }
    EXPECT_EQ(r, TGetResult::Failed) << n;
    EXPECT_EQ(messages, std::vector<std::string>{lnk::FormatLinkError(DownloadCode(n))}) << n;
    EXPECT_EQ(FileOf(got), kFresh) << n;
  }
}

}  // namespace
