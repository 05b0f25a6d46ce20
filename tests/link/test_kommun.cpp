// The command layer: command records on the cable, status codes, the error
// box text and ending the resident program.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "fakes.h"
#include "link/kommun.h"
#include "link/sim_port.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using lnktest::TCollectSink;

// A SHARP command layer on a stepped simulated pocket computer.
struct SimLink {
  explicit SimLink(std::uint16_t timeout = 1) {
    // The port works on the peer by reference, so a test can set faults or memory in l.peer before
    // a command and look at what arrived afterwards.
    sharp = std::make_unique<lnk::TSharpK>(std::make_unique<lnk::TSteppedSimPort>(peer), timeout, &sink);
    // With AutoTerm on, closing would send one more byte; switching it off leaves only the traffic
    // of the test's own commands.
    sharp->AutoTerm = false;
  }
  // The order of the members matters: sharp is declared last and so destroyed first, while the
  // peer and the sink it uses still exist.
  lnk::TSimSharp peer;
  TCollectSink sink;
  std::unique_ptr<lnk::TSharpK> sharp;
};

TEST(Schreiben, PointerBlockWriteGoesOutAsRecordThenData) {
  SimLink l;
  const Bytes block = {0x00, 0x82, 0x0C, 0x82, 0x00, 0x82};
  ASSERT_TRUE(l.sharp->Schreiben(0xFF01, 6, block.data()));
  // The record is the command 01, the address FF01 and the count 6, both low byte first. The data
  // follows directly, eleven bytes in all.
  Bytes expected = {0x01, 0x01, 0xFF, 0x06, 0x00};
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(l.peer.Received(), expected);
  EXPECT_EQ(Bytes(l.peer.Memory().begin() + 0xFF01, l.peer.Memory().begin() + 0xFF07), block);
  EXPECT_TRUE(l.sink.Messages.empty());
}

TEST(Lesen, ThreeHundredBytesComeBackInAddressOrder) {
  SimLink l;
  // The factor 7 is odd, so 256 neighbouring bytes all differ, and a lost, doubled or swapped byte
  // shows. A count of 300 also needs the high count byte: 2C 01 is 0x012C.
  for (std::size_t i = 0; i < 300; ++i) l.peer.Memory()[0x8200 + i] = static_cast<std::uint8_t>(i * 7 + 1);
  Bytes buf(300, 0);
  ASSERT_TRUE(l.sharp->Lesen(0x8200, 300, buf.data()));
  EXPECT_EQ(l.peer.Received(), (Bytes{0x02, 0x00, 0x82, 0x2C, 0x01}));
  EXPECT_EQ(buf, Bytes(l.peer.Memory().begin() + 0x8200, l.peer.Memory().begin() + 0x8200 + 300));
  EXPECT_EQ(l.peer.Sent(), buf);
}

TEST(Lesen, RecordOutButNoDataIsAReceiveError) {
  SimLink l;
  // A byte takes ten edges, so the five record bytes use up 50 and the peer goes silent within the
  // data.
  l.peer.Faults.StopAfterEdges = 5 * 10 + 3;  // the record, then one and a half nibbles
  Bytes buf(4, 0xEE);
  l.peer.Memory()[0x8200] = 0x42;
  EXPECT_FALSE(l.sharp->Lesen(0x8200, 4, buf.data()));
  // What arrived before the failure stays in the buffer; the filler 0xEE proves that the other
  // bytes were never written.
  EXPECT_EQ(buf, (Bytes{0x42, 0xEE, 0xEE, 0xEE}));
  ASSERT_EQ(l.sink.Messages.size(), 1u);
  EXPECT_EQ(l.sink.Messages[0], lnk::FormatLinkError(lnk::ksReciveError));
  // Showing the error also clears it: the code went to the sink, and Status is back at ksOk for
  // the next command.
  EXPECT_EQ(l.sharp->Status, lnk::ksOk);
}

TEST(Lesen, RecordNotSentIsASendErrorAndLeavesTheBuffer) {
  SimLink l;
  // Edge 23 falls in the third record byte, so the request never arrives whole. A read then
  // reports a send error, and the buffer stays as it was.
  l.peer.Faults.StopAfterEdges = 23;
  Bytes buf(4, 0xEE);
  EXPECT_FALSE(l.sharp->Lesen(0x8200, 4, buf.data()));
  EXPECT_EQ(buf, Bytes(4, 0xEE));
  ASSERT_EQ(l.sink.Messages.size(), 1u);
  EXPECT_EQ(l.sink.Messages[0], lnk::FormatLinkError(lnk::ksSendError));
}

TEST(Schreiben, FailureInRecordOrDataIsASendError) {
  // The stops are before the first edge, one edge short of the whole record, exactly after it, and
  // in the third data byte (50 + 25). Each gets a fresh SimLink, so no fault or message carries
  // over.
  for (std::int64_t stop : {0, 49, 50, 75}) {
    SimLink l;
    l.peer.Faults.StopAfterEdges = stop;
    const Bytes data = {1, 2, 3};
    EXPECT_FALSE(l.sharp->Schreiben(0x9000, 3, data.data())) << stop;
    ASSERT_EQ(l.sink.Messages.size(), 1u) << stop;
    EXPECT_EQ(l.sink.Messages[0], lnk::FormatLinkError(lnk::ksSendError));
    EXPECT_EQ(l.sharp->Status, 0);
  }
}

TEST(Kommun, CountZeroSendsNothing) {
  SimLink l;
  std::uint8_t b = 0;
  // A count of zero succeeds without even the five-byte record going out.
  EXPECT_TRUE(l.sharp->Schreiben(0x8200, 0, &b));
  EXPECT_TRUE(l.sharp->Lesen(0x8200, 0, &b));
  EXPECT_TRUE(l.peer.Received().empty());
}

// A block link that only logs what the command layer asks of it, failing
// the block at a given position (1-based; 0: none).
class TLogTransfer : public lnk::TTransfer {
 public:
  // The log belongs to the test and is shared with TLogKommun, so one list shows the order of
  // events across both layers.
  TLogTransfer(std::vector<std::string>* log, int failBlock) : log_(log), failBlock_(failBlock) {}
  bool SendeBlock(const void*, std::uint16_t C) override { return Block("send " + std::to_string(C)); }
  bool EmpfangeBlock(void*, std::uint16_t C) override { return Block("receive " + std::to_string(C)); }
  void BeginCommand() override { log_->push_back("begin"); }
  void EndCommand() override { log_->push_back("end"); }

 private:
  bool Block(const std::string& what) {
    log_->push_back(what);
    // Sends and receives share one counter, raised before the comparison: failBlock 1 is the
    // record, 2 the data, and 0 never matches. A failing block is logged too.
    return ++blocks_ != failBlock_;
  }
  std::vector<std::string>* log_;
  int failBlock_;
  int blocks_ = 0;
};

class TLogKommun : public lnk::TKommun {
 public:
  TLogKommun(std::vector<std::string>* log, int failBlock)
      : TKommun(std::make_unique<TLogTransfer>(log, failBlock)), log_(log) {}
  // Replaces the base handling, so the code lands in the log and Status is not set here.
  void Error(std::int16_t Code) override { log_->push_back("error " + std::to_string(Code)); }

 private:
  std::vector<std::string>* log_;
};

TEST(Kommun, CommandsKeepTheirBlocksTogetherAndReportFailuresAfterwards) {
  using Log = std::vector<std::string>;
  struct Case {
    bool read;
    int failBlock;
    Log expected;
  };
  // A failed record skips the data block. "end" comes before "error" in each failing row, so the
  // command is closed before anything is shown to the user. The code tells the direction: 3 for
  // sending, 2 for receiving, and a read whose record fails gives 3.
  const Case cases[] = {
      {false, 0, {"begin", "send 5", "send 3", "end"}},
      {false, 1, {"begin", "send 5", "end", "error 3"}},
      {false, 2, {"begin", "send 5", "send 3", "end", "error 3"}},
      {true, 0, {"begin", "send 5", "receive 3", "end"}},
      {true, 1, {"begin", "send 5", "end", "error 3"}},
      {true, 2, {"begin", "send 5", "receive 3", "end", "error 2"}},
  };
  for (const Case& c : cases) {
    Log log;
    TLogKommun k(&log, c.failBlock);
    Bytes buf(3, 0);
    const bool ok = c.read ? k.Lesen(0x8200, 3, buf.data()) : k.Schreiben(0x8200, 3, buf.data());
    EXPECT_EQ(ok, c.failBlock == 0) << c.read << c.failBlock;
    EXPECT_EQ(log, c.expected) << c.read << c.failBlock;
  }
}

TEST(Kommun, BaseErrorKeepsTheCodeUntilReset) {
  // The scripted port is there only because the constructor needs a link; the test sends no
  // command. Unlike TSharpK, the plain TKommun holds the code until Reset.
  lnk::TKommun k(std::make_unique<lnk::TSharpT>(std::make_unique<lnktest::TScriptPort>(Bytes{0}), 1));
  k.Error(lnk::ksReciveError);
  EXPECT_EQ(k.Status, lnk::ksReciveError);
  k.Reset();
  EXPECT_EQ(k.Status, lnk::ksOk);
}

struct MessageCase {
  int code;
  const char* text;
};

class ErrorText : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorText, IsTheTemplateWithThePhrase) {
  const auto c = GetParam();
  EXPECT_EQ(lnk::FormatLinkError(c.code), std::string(c.text));
}

// The literals are split after the hex escapes because a following E, B or b is itself a hex digit
// and would be taken into the escape. 0x9A is the capital U umlaut in code page 437.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorText,
                         ::testing::Values(MessageCase{1,
                                                       "\x03"
                                                       "Ein Fehler ist bei der \x9A"
                                                       "bertragung aufgetreten !\r\n\r\x03"
                                                       "Bitte Verbindung kontrollieren und erneut versuchen."},
                                           MessageCase{2,
                                                       "\x03"
                                                       "Ein Fehler ist beim Lesen vom SHARP aufgetreten !\r\n\r\x03"
                                                       "Bitte Verbindung kontrollieren und erneut versuchen."},
                                           MessageCase{
                                               3,
                                               "\x03"
                                               "Ein Fehler ist beim Schreiben in den SHARP aufgetreten !\r\n\r\x03"
                                               "Bitte Verbindung kontrollieren und erneut versuchen."}));

TEST(ErrorText, TemplateIs88BytesAroundThePhrase) {
  // Code 0 has an empty phrase, so the result is 86 bytes, the template without its two-byte "%s".
  // The unknown code 42 is treated the same way.
  EXPECT_EQ(lnk::FormatLinkError(0).size() + 2, 88u);  // "%s" stands for the phrase
  EXPECT_EQ(lnk::FormatLinkError(42), lnk::FormatLinkError(0));
}

TEST(ErrorText, Utf8FormIsTwoPlainLines) {
  // The conversion drops the 0x03 before each line, turns CR LF CR into one line feed and recodes
  // 0x9A as C3 9C.
  EXPECT_EQ(lnk::MessageToUtf8(lnk::FormatLinkError(1)),
            "Ein Fehler ist bei der \xC3\x9C"
            "bertragung aufgetreten !\n"
            "Bitte Verbindung kontrollieren und erneut versuchen.");
}

TEST(TSharpK, AutoTermOffSendsNothingOnClose) {
  lnk::TSimSharp peer;
  TCollectSink sink;
  {
    lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer), 1, &sink);
    EXPECT_TRUE(sharp.AutoTerm);
    // The inner block ends the link's life before the checks, since the closing byte would be sent
    // by the destructor.
    sharp.AutoTerm = false;
  }
  EXPECT_TRUE(peer.Received().empty());
  EXPECT_FALSE(peer.Terminated());
}

TEST(TSharpK, AutoTermOnSendsTheSingleByteSix) {
  lnk::TSimSharp peer;
  lnk::TSimProbe probe;
  // Recording has to be switched on before the port is used, or the trace would lack the events
  // checked at the end.
  probe.KeepTrace = true;
  TCollectSink sink;
  { lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer, 1, &probe), 1, &sink); }
  // Ending takes the bare byte 06, without the address and count that a read or write record
  // carries.
  EXPECT_EQ(peer.Received(), Bytes{0x06});
  EXPECT_TRUE(peer.Terminated());
  EXPECT_TRUE(sink.Messages.empty());
  // The last thing on the cable is our line going low, twice: after the
  // byte and on closing.
  ASSERT_GE(probe.Trace.size(), 2u);
  EXPECT_EQ(probe.Trace.back(), (lnk::TWireEvent{lnk::TWireEvent::PcWrite, 0}));
}

TEST(TSharpK, FailedTerminateIsReportedAndTheLinkClosesAnyway) {
  lnk::TSimSharp peer;
  // The peer answers no edge at all, so the destructor's closing byte fails. The sink must outlive
  // the link to receive that one message.
  peer.Faults.StopAfterEdges = 0;
  TCollectSink sink;
  { lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer), 1, &sink); }
  EXPECT_EQ(sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksSendError)});
}

TEST(TSharpK, TerminatedPeerAnswersNothingMore) {
  SimLink l;
  l.sharp->Terminate();
  EXPECT_TRUE(l.peer.Terminated());
  std::uint8_t b[2];
  // The ended peer no longer takes the record, so this read fails while sending. AutoTerm is off
  // in SimLink, so closing adds no second message.
  EXPECT_FALSE(l.sharp->Lesen(0x8200, 2, b));
  EXPECT_EQ(l.sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksSendError)});
}

}  // namespace
