// The block link on the cable: bit and nibble order, handshake levels,
// time-outs counted in polls, partial blocks.
#include <gtest/gtest.h>
#include <sched.h>

#include <fstream>
#include <string>

#include "fakes.h"
#include "link/kommun.h"
#include "link/link_state.h"
#include "link/realtime_guard.h"
#include "link/sim_port.h"
#include "link/transfer.h"

namespace {

using lnk::TWireEvent;
using lnktest::TScriptPort;

// Sets the time-out factor for one test and puts the old one back.
class TimeOutScope {
 public:
  // The factor is a global that every wait reads. Restoring it in the destructor also works when
  // an ASSERT leaves the test early, so later tests do not inherit a changed limit.
  explicit TimeOutScope(std::uint16_t t) : old_(lnk::TimeOutT) { lnk::TimeOutT = t; }
  ~TimeOutScope() { lnk::TimeOutT = old_; }

 private:
  std::uint16_t old_;
};

TEST(SendeBlk, OneByteGoesOutBitByBitOnTheHandshakeLevels) {
  lnk::TSimSharp peer;
  lnk::TSimProbe probe;
  probe.KeepTrace = true;
  lnk::TSteppedSimPort port(peer, 1, &probe);
  const std::uint8_t b = 0xA5;  // bits 0..7: 1 0 1 0 0 1 0 1

  ASSERT_TRUE(lnk::SendeBlk(port, &b, 1));

  const auto W = [](std::uint8_t v) { return TWireEvent{TWireEvent::PcWrite, v}; };
  const TWireEvent Hi{TWireEvent::PeerLevel, 0x40}, Lo{TWireEvent::PeerLevel, 0x00};
  // The PC puts a bit on the line and the peer answers with a change of level, which asks for the
  // next bit. Bit 0 follows the first high level, bit 1 the first low one, and so on to bit 7
  // after the fourth low one.
  const std::vector<TWireEvent> expected = {W(1), Hi,   W(1), Lo,   W(0), Hi,   W(1), Lo,
                                            W(0),                                            // start level, bits 0..3
                                            Hi,   W(0), Lo,   W(1), Hi,   W(0), Lo,   W(1),  // bits 4..7
                                            Hi,   Lo,   W(0)};  // the fifth pulse, line low
  EXPECT_EQ(probe.Trace, expected);
  // One poll for each of the ten levels, because this peer holds a level for a single poll.
  EXPECT_EQ(probe.Reads, 10u);
  EXPECT_EQ(peer.Received(), std::vector<std::uint8_t>{0xA5});
}

TEST(SendeBlk, HandshakeAlreadySetLetsBitZeroGoOutAtTheFirstPoll) {
  std::vector<TScriptPort::TWrite> writes;
  TScriptPort port({0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00}, nullptr, &writes);
  const std::uint8_t b = 0x01;
  ASSERT_TRUE(lnk::SendeBlk(port, &b, 1));
  ASSERT_GE(writes.size(), 2u);
  // The first number of a write is how many polls came before it, the second the level put on the
  // line.
  EXPECT_EQ(writes[0], (TScriptPort::TWrite{0, 1}));  // start level before any poll
  EXPECT_EQ(writes[1], (TScriptPort::TWrite{1, 1}));  // bit 0 right after the first poll
  // Ten polls have confirmed all five pulses before the line goes low, so the line is not lowered
  // while the peer may still be reading the last bit.
  EXPECT_EQ(writes.back(), (TScriptPort::TWrite{10, 0}));
}

TEST(SendeBlk, FailedSendKeepsTheLastLevelAndStops) {
  TimeOutScope t(1);
  std::uint64_t reads = 0;
  std::vector<TScriptPort::TWrite> writes;
  TScriptPort port({0x00}, &reads, &writes);  // the pocket computer never answers
  const std::uint8_t b[2] = {0xFF, 0xFF};
  EXPECT_FALSE(lnk::SendeBlk(port, b, 2));
  // Nothing but the start level went out. On a time-out the sender neither tries the second byte
  // nor lowers the line.
  EXPECT_EQ(writes, (std::vector<TScriptPort::TWrite>{{0, 1}}));
  EXPECT_EQ(reads, 65536u);
}

// The two status reads that make one byte. Bit 6 is the handshake; the other high bits carry a
// nibble, with bit 3 as its lowest and bit 7 as its highest. The read with the handshake set gives
// the low nibble: 0x48 then 0x00 is 0x01, while 0x40 then 0x08 is 0x10.
struct NibbleCase {
  std::uint8_t set, clear, byte;
};

class EmpfangeBlkBytes : public ::testing::TestWithParam<NibbleCase> {};

TEST_P(EmpfangeBlkBytes, StatusBytesMakeTheByte) {
  const auto c = GetParam();
  TScriptPort port({c.set, c.clear});
  // A start value that none of the cases expects, so an unwritten byte cannot pass.
  std::uint8_t got = 0x5A;
  ASSERT_TRUE(lnk::EmpfangeBlk(port, &got, 1));
  EXPECT_EQ(got, c.byte);
}

INSTANTIATE_TEST_SUITE_P(Examples, EmpfangeBlkBytes,
                         ::testing::Values(NibbleCase{0xF8, 0xB8, 0xFF}, NibbleCase{0x48, 0x00, 0x01},
                                           NibbleCase{0xC0, 0x80, 0x88}, NibbleCase{0x40, 0x08, 0x10}));

TEST(EmpfangeBlk, TimeOutInTheThirdByteKeepsTheFirstTwo) {
  TimeOutScope t(1);
  std::uint64_t reads = 0;
  TScriptPort port({0x48, 0x00, 0xC0, 0x80}, &reads);  // 0x01, 0x88, then silence
  std::uint8_t buf[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_FALSE(lnk::EmpfangeBlk(port, buf, 5));
  EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 5), (std::vector<std::uint8_t>{0x01, 0x88, 0xEE, 0xEE, 0xEE}));
  // Two polls for each of the two good bytes, then one full limit while the level stays low. The
  // wait is not repeated for the remaining bytes.
  EXPECT_EQ(reads, 4u + 65536u);
}

TEST(EmpfangeBlk, CountZeroIsAnEmptyBlock) {
  std::uint64_t reads = 0;
  TScriptPort port({0x00}, &reads);
  std::uint8_t b = 0x33;
  EXPECT_TRUE(lnk::EmpfangeBlk(port, &b, 0));
  EXPECT_TRUE(lnk::SendeBlk(port, &b, 0));
  // An empty block does not even look at the port, so it succeeds with no peer attached.
  EXPECT_EQ(reads, 0u);
  EXPECT_EQ(b, 0x33);
}

struct LimitCase {
  std::uint16_t factor;
  std::uint64_t polls;
};

class WaitLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WaitLimit, GivesUpAfterTheCountedPolls) {
  TimeOutScope t(GetParam().factor);
  std::uint64_t reads = 0;
  TScriptPort port({0x00}, &reads);
  std::uint8_t status = 0;
  EXPECT_FALSE(lnk::WaitSteuer(port, lnk::FSteuerE, &status));
  EXPECT_EQ(reads, GetParam().polls);
}

// The limit is the factor times 65536 polls. A factor of 0 behaves like 1, because the limit is
// tested only once the first 65536 polls are over.
INSTANTIATE_TEST_SUITE_P(Factors, WaitLimit,
                         ::testing::Values(LimitCase{0, 65536}, LimitCase{1, 65536}, LimitCase{2, 131072},
                                           LimitCase{10, 655360}));

TEST(WaitSteuer, LevelAlreadyThereEndsAtTheFirstRead) {
  std::uint64_t reads = 0;
  TScriptPort port({0xB8}, &reads);
  std::uint8_t status = 0;
  EXPECT_TRUE(lnk::WaitSteuer(port, 0, &status));
  // The caller gets the very status byte that ended the wait. It holds the data bits too, so a
  // second read, which might see the next level, is not needed.
  EXPECT_EQ(status, 0xB8);
  EXPECT_EQ(reads, 1u);
}

TEST(TimeOutCount, CountsOnlyWhenThePollCounterWraps) {
  TimeOutScope t(3);
  lnk::TWaitState w;
  // With a factor of 3 the first 196607 calls must say no, and call 196608, at the third wrap of
  // the 16-bit counter, says yes.
  for (std::uint32_t i = 1; i < 3u * 65536u; ++i) ASSERT_FALSE(lnk::TimeOutCount(w)) << i;
  EXPECT_TRUE(lnk::TimeOutCount(w));
}

// Every level gets the full limit, so a slow but steady peer never times
// out: holding each level for 65536 polls is just inside the limit of 1.
TEST(SendeBlk, SlowSteadyPeerPassesAndOneMorePollFails) {
  TimeOutScope t(1);
  const std::uint8_t b[2] = {0x3C, 0xC3};
  {
    lnk::TSimSharp peer;
    lnk::TSteppedSimPort port(peer, 65536);
    EXPECT_TRUE(lnk::SendeBlk(port, b, 2));
    EXPECT_EQ(peer.Received(), (std::vector<std::uint8_t>{0x3C, 0xC3}));
  }
  {
    lnk::TSimSharp peer;
    lnk::TSteppedSimPort port(peer, 65537);
    EXPECT_FALSE(lnk::SendeBlk(port, b, 2));
  }
}

TEST(TSharpT, OpeningAndClosingOnlyDriveTheLineLow) {
  std::uint64_t reads = 0;
  std::vector<TScriptPort::TWrite> writes;
  {
    lnk::TSharpT link(std::make_unique<TScriptPort>(std::vector<std::uint8_t>{0}, &reads, &writes), 17);
    EXPECT_EQ(lnk::TimeOutT, 17);
    // The port addresses follow from the base address of the port: data at the base, status one
    // above and control two above.
    EXPECT_EQ(lnk::DatenPort, 0x278);
    EXPECT_EQ(lnk::EinPort, 0x279);
    EXPECT_EQ(lnk::AusPort, 0x27A);
    EXPECT_EQ(writes, (std::vector<TScriptPort::TWrite>{{0, 0}}));
  }
  // The log lives outside the link, so the write made while closing can still be read here.
  EXPECT_EQ(writes, (std::vector<TScriptPort::TWrite>{{0, 0}, {0, 0}}));
  EXPECT_EQ(reads, 0u);
  // Opening the link set the global factor to 17 and closing it does not undo that, so the test
  // has to put the start value back.
  lnk::TimeOutT = lnk::StartTimeOutT;
}

TEST(TRealTimeGuard, NeverFailsAndRestoresTheScheduling) {
  int before = ::sched_getscheduler(0);
  {
    lnk::TRealTimeGuard guard(true);
    // Raising needs a privilege the test run may lack. The guard then carries on at normal
    // scheduling, and only the restoring can be checked.
    if (guard.Raised()) {
      EXPECT_EQ(::sched_getscheduler(0), SCHED_FIFO);
    }
  }
  EXPECT_EQ(::sched_getscheduler(0), before);
}

// The memory the process has locked, from /proc/self/status (kB).
long LockedKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The label is six characters long. The conversion skips the blanks after it and stops before
    // the unit. The result is -1 when no such line exists.
    if (line.rfind("VmLck:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(TRealTimeGuard, InnerGuardLeavesTheOuterOneInForce) {
  const int before = ::sched_getscheduler(0);
  {
    lnk::TRealTimeGuard outer(true);
    if (!outer.Raised() && !outer.Locked()) GTEST_SKIP() << "real-time scheduling and memory locking not permitted";
    // Under the sanitizers locking succeeds but locks nothing.
    const long lockedByOuter = LockedKb();
    {
      // An inner guard that finds the scheduling raised or the memory locked takes nothing on
      // itself. Its destructor then has nothing to undo, and the outer one stays in force.
      lnk::TRealTimeGuard inner(true);
      EXPECT_FALSE(inner.Raised());
      EXPECT_FALSE(inner.Locked());
    }
    if (outer.Raised()) {
      EXPECT_EQ(::sched_getscheduler(0), SCHED_FIFO);
    }
    if (lockedByOuter > 0) {
      EXPECT_GT(LockedKb(), 0);
    }
  }
  EXPECT_EQ(::sched_getscheduler(0), before);
}

// A simulated port that asks for real-time scheduling, as a real printer
// port does.
class TRealTimeSteppedPort : public lnk::TSteppedSimPort {
 public:
  using TSteppedSimPort::TSteppedSimPort;
  bool WantsRealTime() const override { return true; }
};

TEST(TSharpT, RealTimeLastsFromTheStartOfACommandToItsEnd) {
  const int before = ::sched_getscheduler(0);
  // The temporary guard ends with this condition, so the thread is back at its former scheduling
  // before the link is made.
  if (!lnk::TRealTimeGuard(true).Raised()) GTEST_SKIP() << "real-time scheduling not permitted";
  lnk::TSimSharp peer;
  peer.Memory()[0x8200] = 0x5A;
  lnk::TSharpT link(std::make_unique<TRealTimeSteppedPort>(peer), 1);
  std::uint8_t record[5];
  // Five bytes asking for one byte from $8200. The record is packed by hand because the test
  // drives the two blocks itself, to look at the scheduling between them.
  lnk::PackDatenKommun(lnk::DatenKommunRec{lnk::cmLesen, 0x8200, 1}, record);
  std::uint8_t in = 0;
  // From here to EndCommand the raised scheduling has to hold without a gap. If each block raised
  // and dropped it alone, the thread could be displaced between the request and the answer.
  link.BeginCommand();
  EXPECT_EQ(::sched_getscheduler(0), SCHED_FIFO);
  ASSERT_TRUE(link.SendeBlock(record, sizeof record));
  EXPECT_EQ(::sched_getscheduler(0), SCHED_FIFO);
  ASSERT_TRUE(link.EmpfangeBlock(&in, 1));
  EXPECT_EQ(::sched_getscheduler(0), SCHED_FIFO);
  link.EndCommand();
  EXPECT_EQ(::sched_getscheduler(0), before);
  EXPECT_EQ(in, 0x5A);
}

}  // namespace
