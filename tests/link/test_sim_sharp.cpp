// The simulated pocket computer: its memory file, its threaded pace and
// the faults it can be told to make.
#include <gtest/gtest.h>
#include <sched.h>

#include <fstream>
#include <memory>

#include "fakes.h"
#include "link/kommun.h"
#include "link/sim_link.h"
#include "link/sim_port.h"
#include "support/temp_dir.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies n bytes starting at address from. The range must end within the memory, because nothing
// here wraps or checks it.
Bytes Slice(const lnk::TSimMemory& m, std::size_t from, std::size_t n) {
  return Bytes(m.begin() + static_cast<std::ptrdiff_t>(from), m.begin() + static_cast<std::ptrdiff_t>(from + n));
}

TEST(SimMemory, NewMachineHoldsAnEmptyProgram) {
  lnk::TSimSharp peer;
  EXPECT_EQ(Slice(peer.Memory(), 0x8200, 2), (Bytes{0xFF, 0xFF}));
  // Three words, low byte first: start 0x8200, end 0x8201 and last area 0x8200. They describe the
  // two $FF bytes checked above.
  EXPECT_EQ(Slice(peer.Memory(), 0xFF01, 6), (Bytes{0x00, 0x82, 0x01, 0x82, 0x00, 0x82}));
}

TEST(SimMemory, MissingFileStartsEmptyAndSavedFileReadsBack) {
  lnktest::TTempDir dir;
  const auto file = dir.File("sharp.mem");
  lnk::TSimSharp a;
  // A mark that loading has to wipe out: a missing file counts as success, but it resets the
  // memory to that of a new machine and does not keep what was there.
  a.Memory()[0x1234] = 0x56;
  std::string error;
  ASSERT_TRUE(a.LoadMemoryFile(file, &error)) << error;
  EXPECT_EQ(a.Memory()[0x1234], 0);
  EXPECT_EQ(a.Word(0xFF03), 0x8201);
  // The highest address, so the comparison below also shows that the file reaches to the last of
  // its 65536 bytes.
  a.Memory()[0xFFFF] = 0x99;
  ASSERT_TRUE(a.SaveMemoryFile(file, &error)) << error;
  EXPECT_EQ(sys::ReadWholeFile(file)->size(), 65536u);
  lnk::TSimSharp b;
  ASSERT_TRUE(b.LoadMemoryFile(file, &error));
  EXPECT_EQ(b.Memory(), a.Memory());
}

TEST(SimMemory, FileOfAnotherSizeIsRefusedAndLeftAlone) {
  lnktest::TTempDir dir;
  const auto file = dir.File("short.mem");
  { std::ofstream(file) << "not a memory image"; }
  lnk::TSimSharp peer;
  peer.Memory()[0x100] = 7;
  std::string error;
  EXPECT_FALSE(peer.LoadMemoryFile(file, &error));
  EXPECT_NE(error.find("18 Bytes"), std::string::npos) << error;
  EXPECT_NE(error.find(file), std::string::npos);
  // The size has to be checked before any byte is copied, otherwise a refused file would leave the
  // memory half overwritten.
  EXPECT_EQ(peer.Memory()[0x100], 7);
  EXPECT_EQ(*sys::ReadWholeFile(file), "not a memory image");
}

TEST(SimLink, MemoryFileIsWrittenOnlyWhenTheMemoryChanged) {
  lnktest::TTempDir dir;
  const auto file = dir.File("sharp.mem");
  lnktest::TCollectSink sink;
  {
    auto link = lnk::OpenSimLink(file, 1, &sink);
    ASSERT_NE(link, nullptr);
    std::uint8_t b[6];
    // Reading changes nothing in the memory, so closing this link must not create the file.
    EXPECT_TRUE(link->Lesen(0xFF01, 6, b));
  }
  EXPECT_FALSE(sys::FileExists(file));
  {
    auto link = lnk::OpenSimLink(file, 1, &sink);
    const std::uint8_t data[2] = {0x12, 0x34};
    EXPECT_TRUE(link->Schreiben(0xC000, 2, data));
    EXPECT_TRUE(link->SaveMemory());
    // An address is also the offset in the file, so the bytes written to $C000 are found at
    // 0xC000.
    EXPECT_EQ(sys::ReadWholeFile(file)->substr(0xC000, 2), "\x12\x34");
    const std::uint8_t more = 0x56;
    // A write after an explicit save must mark the memory as changed again. The third byte is
    // looked for once the link is closed.
    EXPECT_TRUE(link->Schreiben(0xC002, 1, &more));
  }
  EXPECT_EQ(sys::ReadWholeFile(file)->substr(0xC000, 3), "\x12\x34\x56");
  EXPECT_TRUE(sink.Messages.empty());
  // Terminate goes to the simulated machine like to the real one.
  auto link = lnk::OpenSimLink(file, 1, &sink);
  link->Terminate();
  EXPECT_TRUE(link->Peer().Terminated());
  link->AutoTerm = false;
}

TEST(SimLink, UnusableMemoryFileIsRefusedThroughTheSink) {
  lnktest::TTempDir dir;
  const auto file = dir.File("odd.mem");
  { std::ofstream(file) << "xy"; }
  lnktest::TCollectSink sink;
  EXPECT_EQ(lnk::OpenSimLink(file, 1, &sink), nullptr);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_NE(sink.Messages[0].find("2 Bytes"), std::string::npos);
  EXPECT_EQ(*sys::ReadWholeFile(file), "xy");
}

TEST(SimLink, FailedSaveFailsTheWriteAtOnce) {
  lnktest::TTempDir dir;
  lnktest::TCollectSink sink;
  // The missing directory looks like a missing file, so opening succeeds with an empty machine.
  // The trouble shows only when something has to be saved.
  auto link = lnk::OpenSimLink(dir.File("no/such/dir/sharp.mem"), 1, &sink);
  ASSERT_NE(link, nullptr);
  link->AutoTerm = false;
  const std::uint8_t b = 1;
  // The write command itself reports it, not the closing of the link.
  EXPECT_FALSE(link->Schreiben(0x9000, 1, &b));
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_NE(sink.Messages[0].find("no/such/dir/sharp.mem"), std::string::npos);
  EXPECT_NE(sink.Messages[0].find("kann nicht geschrieben werden"), std::string::npos);
  // The failed save must not count as done: the memory is still unsaved, so a second attempt fails
  // too instead of reporting that nothing changed.
  EXPECT_FALSE(link->SaveMemory());
  sink.Messages.clear();
}

TEST(SimLink, EveryWriteCommandIsOnDiskBeforeItReturns) {
  lnktest::TTempDir dir;
  const auto file = dir.File("sharp.mem");
  lnktest::TCollectSink sink;
  auto link = lnk::OpenSimLink(file, 1, &sink);
  ASSERT_NE(link, nullptr);
  link->AutoTerm = false;
  // Three rounds to the same address show that each write is saved and not just the first. The
  // file is read while the link is still open, so closing it cannot be what wrote the data.
  for (const std::uint8_t v : {std::uint8_t{0x11}, std::uint8_t{0x22}, std::uint8_t{0x33}}) {
    const std::uint8_t data[2] = {v, static_cast<std::uint8_t>(v + 1)};
    ASSERT_TRUE(link->Schreiben(0xC000, 2, data));
    const auto mem = sys::ReadWholeFile(file);
    ASSERT_TRUE(mem);
    EXPECT_EQ(mem->substr(0xC000, 2), std::string({static_cast<char>(v), static_cast<char>(v + 1)}));
  }
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(SimSharp, IgnoresUnknownCommandsAndGoesOn) {
  lnk::TSimSharp peer;
  lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer), 1);
  sharp.AutoTerm = false;
  const std::uint8_t unknown = 0x05;
  // A single byte outside any command record. The peer must drop just this one: if it waited for
  // the rest of a record, it would swallow the start of the read command that follows.
  ASSERT_TRUE(sharp.Trans->SendeBlock(&unknown, 1));
  std::uint8_t b[2] = {};
  EXPECT_TRUE(sharp.Lesen(0x8200, 2, b));
  EXPECT_EQ(peer.UnknownCommands(), 1);
  EXPECT_EQ(b[0], 0xFF);
}

TEST(SimSharp, FlippedBitArrivesInverted) {
  lnk::TSimSharp peer;
  lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer), 1);
  sharp.AutoTerm = false;
  peer.Memory()[0x9000] = 0x00;
  // The five command bytes take bits 0 to 39, so bit 46 is bit 6 of the answer and 0x00 arrives as
  // 0x40. The read still succeeds, since the link does not notice a wrong data bit.
  peer.Faults.FlipBit = 5 * 8 + 6;  // bit 6 of the first byte back
  std::uint8_t b = 0xEE;
  EXPECT_TRUE(sharp.Lesen(0x9000, 1, &b));
  EXPECT_EQ(b, 0x40);
}

TEST(SimSharp, DroppedEdgeEndsInATimeOut) {
  lnk::TSimSharp peer;
  lnktest::TCollectSink sink;
  lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer), 1, &sink);
  sharp.AutoTerm = false;
  // The command takes levels 0 to 49 and each byte back takes two, so level 57 is the second one
  // of the fourth byte. The fault therefore counts as a receive error.
  peer.Faults.DropEdge = 57;
  Bytes buf(8, 0);
  EXPECT_FALSE(sharp.Lesen(0x8000, 8, buf.data()));
  EXPECT_EQ(sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksReciveError)});
}

TEST(SimSharp, PauseLongerThanTheLimitIsATimeOut) {
  // With a time-out factor of 1 a level may take 65536 polls. The first pause just fits, the
  // second is one poll too long.
  for (std::uint64_t pause : {65536u, 65537u}) {
    lnk::TSimSharp peer;
    lnktest::TCollectSink sink;
    lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer, 1, nullptr, pause), 1, &sink);
    sharp.AutoTerm = false;
    // Level 52 is the first level of the second byte back, so the pause falls in the middle of a
    // block.
    peer.Faults.PauseAtEdge = 52;
    Bytes buf(3, 0);
    EXPECT_EQ(sharp.Lesen(0x8200, 3, buf.data()), pause == 65536u) << pause;
  }
}

TEST(ThreadedSim, WritesAndReadsBackInRealTime) {
  lnk::TSimSharp peer;
  peer.KeepLog = false;
  Bytes data(1000);
  // Because 31 is odd, the pattern runs through all 256 byte values before it repeats, so every
  // bit combination crosses the cable in both directions.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 3);
  Bytes back(data.size(), 0);
  {
    lnk::TSimPace pace;
    pace.Hold = std::chrono::microseconds(1);
    pace.WaitForPc = true;
    lnk::TSharpK sharp(std::make_unique<lnk::TThreadedSimPort>(peer, pace), 20000);
    sharp.AutoTerm = false;
    ASSERT_TRUE(sharp.Schreiben(0xA000, static_cast<std::uint16_t>(data.size()), data.data()));
    ASSERT_TRUE(sharp.Lesen(0xA000, static_cast<std::uint16_t>(back.size()), back.data()));
  }
  EXPECT_EQ(back, data);
  EXPECT_EQ(Slice(peer.Memory(), 0xA000, data.size()), data);
}

// Keeps the calling thread, and the threads it starts, on the processor it
// runs on until destroyed.
class TOneCpu {
 public:
  // Saves the old processor mask before narrowing it. A new thread inherits the mask of the one
  // that starts it, so the object must exist before the port whose thread is to share the
  // processor.
  TOneCpu() {
    ::sched_getaffinity(0, sizeof old_, &old_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    ::sched_setaffinity(0, sizeof one, &one);
  }
  ~TOneCpu() { ::sched_setaffinity(0, sizeof old_, &old_); }
  // A copy would restore the mask a second time, perhaps while another object still relies on the
  // narrow one.
  TOneCpu(const TOneCpu&) = delete;
  TOneCpu& operator=(const TOneCpu&) = delete;

 private:
  cpu_set_t old_;
};

// Counts the polls on their way to the port.
class TCountingPort : public lnk::TPortAccess {
 public:
  // Takes over the inner port but only borrows the counter, which must outlive it. The test reads
  // the counter after the link and its port are gone.
  TCountingPort(std::unique_ptr<lnk::TPortAccess> inner, std::uint64_t* polls)
      : inner_(std::move(inner)), polls_(polls) {}
  std::uint8_t ReadStatus() override {
    ++*polls_;
    return inner_->ReadStatus();
  }
  void WriteData(std::uint8_t value) override { inner_->WriteData(value); }
  std::uint16_t BaseAddress() const override { return inner_->BaseAddress(); }
  // Passed on like the rest, so that counting does not change how the link schedules itself.
  bool WantsRealTime() const override { return inner_->WantsRealTime(); }

 private:
  std::unique_ptr<lnk::TPortAccess> inner_;
  std::uint64_t* polls_;
};

TEST(ThreadedSim, OneProcessorIsEnoughInAFewPollsPerLevel) {
  Bytes data(300);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 13 + 7);
  for (bool realTime : {false, true}) {
    // First in the loop body, so it is in force when the port is made and is destroyed after it.
    TOneCpu pin;
    lnk::TSimSharp peer;
    peer.KeepLog = false;
    Bytes back(data.size(), 0);
    // Writing sends 305 bytes at 10 levels, and reading sends 5 and gets 300 back at 2 levels
    // each: 3700 levels in all. The bound below thus allows fewer than 3.7 million polls.
    std::uint64_t polls = 0;
    {
      lnk::TSimPace pace;
      pace.Hold = std::chrono::microseconds(1);
      pace.WaitForPc = true;
      pace.RealTime = realTime;
      lnktest::TCollectSink sink;
      lnk::TSharpK sharp(std::make_unique<TCountingPort>(std::make_unique<lnk::TThreadedSimPort>(peer, pace), &polls),
                         20000, &sink);
      sharp.AutoTerm = false;
      ASSERT_TRUE(sharp.Schreiben(0xA000, static_cast<std::uint16_t>(data.size()), data.data())) << realTime;
      ASSERT_TRUE(sharp.Lesen(0xA000, static_cast<std::uint16_t>(back.size()), back.data())) << realTime;
      EXPECT_TRUE(sink.Messages.empty());
    }
    EXPECT_EQ(back, data) << realTime;
    // A PC spinning while the peer needs its processor polls a whole time
    // slice away for every level: hundreds of thousands of polls.
    EXPECT_LT(polls, 1000 * static_cast<std::uint64_t>(peer.Edges())) << realTime;
  }
}

TEST(ThreadedSim, PauseLongerThanTheTimeOutIsAReceiveError) {
  lnk::TSimSharp peer;
  peer.Faults.PauseAtEdge = 52;
  lnktest::TCollectSink sink;
  {
    lnk::TSimPace pace;
    pace.Hold = std::chrono::microseconds(1);
    // The pause has to outlast the time-out for the fault to show. A factor of 200 allows 200 *
    // 65536, about 13 million polls for one level.
    pace.Pause = std::chrono::seconds(30);
    pace.WaitForPc = true;
    lnk::TSharpK sharp(std::make_unique<lnk::TThreadedSimPort>(peer, pace), 200, &sink);
    sharp.AutoTerm = false;
    Bytes buf(3, 0);
    EXPECT_FALSE(sharp.Lesen(0x8200, 3, buf.data()));
  }
  // Checked after the link is closed, so closing it must not add a second message.
  EXPECT_EQ(sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksReciveError)});
}

TEST(ThreadedSim, SilentPeerEndsInAnErrorNotAHang) {
  lnk::TSimSharp peer;
  // The command uses 50 of the 123 levels. The other 73 are 36 whole bytes and the first level of
  // the next, so the peer falls silent between the two halves of a byte.
  peer.Faults.StopAfterEdges = 123;
  lnktest::TCollectSink sink;
  {
    lnk::TSimPace pace;
    pace.Hold = std::chrono::microseconds(1);
    pace.WaitForPc = true;
    lnk::TSharpK sharp(std::make_unique<lnk::TThreadedSimPort>(peer, pace), 50, &sink);
    sharp.AutoTerm = false;
    Bytes buf(100, 0);
    EXPECT_FALSE(sharp.Lesen(0x8200, 100, buf.data()));
  }
  EXPECT_EQ(sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksReciveError)});
}

}  // namespace
