// Whole programs up and down: the exact cable bytes, the length and base
// rules, the $FB00 limit, broken pointer blocks and images, and faults at
// every point of a transfer.
#include <gtest/gtest.h>

#include "fakes.h"
#include "link/program_transfer.h"
#include "link/sim_port.h"
#include "model/basic_program.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Areas = std::vector<std::vector<std::string>>;
using lnk::TGetResult;
using lnk::TPutResult;

// Builds one line record: line number with the high byte first, a length byte that counts the body
// and the closing $0D, then both. Rec(10, "\xDE\x41") gives 00 0A 03 DE 41 0D, so a record is four
// bytes longer than its body.
std::string Rec(std::uint16_t nr, const std::string& body) {
  std::string r;
  r += static_cast<char>(nr >> 8);
  r += static_cast<char>(nr & 0xFF);
  r += static_cast<char>(body.size() + 1);
  r += body;
  r += '\x0D';
  return r;
}

std::unique_ptr<model::TBasicProgram> MakeProgram(const Areas& areas) {
  auto prg = std::make_unique<model::TBasicProgram>();
  for (std::size_t m = 0; m < areas.size(); ++m) {
    // A new program already has its first merge area, so a collection is added only from the
    // second one on. Without the check every area would shift by one.
    if (m > 0) prg->Insert(new model::TLineCollection());
    for (const auto& r : areas[m]) prg->Area(static_cast<int>(m))->Insert(new model::TBasicLine(r));
  }
  return prg;
}

// Turns a program back into plain strings so that two can be compared by value. A program without
// lines gives one empty area, which is why the tests below expect {{}} and not an empty list.
Areas Dump(const model::TBasicProgram& prg) {
  Areas out;
  for (int m = 0; m < prg.Count(); ++m) {
    out.emplace_back();
    for (int i = 0; i < prg.Area(m)->Count(); ++i) out.back().emplace_back(prg.Area(m)->LineAt(i)->Data());
  }
  return out;
}

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A stepped pocket computer with a SHARP link whose bell is counted.
struct Link {
  explicit Link(std::uint16_t timeout = 1) {
    // The port works on peer and the link reports to sink. Both are declared before sharp, so they
    // are destroyed after it; keep that order of members.
    sharp = std::make_unique<lnk::TSharpK>(std::make_unique<lnk::TSteppedSimPort>(peer), timeout, &sink);
    sharp->AutoTerm = false;
    sharp->BellHook = [this] { ++bells; };
  }
  void Poke(std::uint16_t addr, const Bytes& b) {
    for (std::size_t i = 0; i < b.size(); ++i) peer.Memory()[static_cast<std::uint16_t>(addr + i)] = b[i];
  }
  void Pointers(std::uint16_t start, std::uint16_t end, std::uint16_t last) {
    // Three words in a row, low byte first, at $FF01, $FF03 and $FF05. An end of 0x8211 is stored
    // as 11 82 at $FF03.
    Poke(0xFF01, Bytes{static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(start >> 8),
                       static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8),
                       static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(last >> 8)});
  }
  lnk::TSimSharp peer;
  lnktest::TCollectSink sink;
  std::unique_ptr<lnk::TSharpK> sharp;
  int bells = 0;
};

const std::string R6 = Rec(10, "\xDE\x41");  // 6 bytes: 10 PRINT A
const std::string R5 = Rec(20, "\xD8");      // 5 bytes: 20 END

TEST(PutBasicPrg, TwoLinesGoOutWithEveryByte) {
  Link l;
  auto prg = MakeProgram({{R6, R5}});
  ASSERT_EQ(lnk::PutBasicPrg(*prg, *l.sharp), TPutResult::Sent);
  const Bytes image = B("\xFF" + R6 + R5 + "\xFF");
  // The first command writes 13 bytes (1 + 6 + 5 + 1) to $8200, with address and length low byte
  // first. The second writes the six pointer bytes to $FF01. Its end address is that of the last
  // image byte, 0x8200 + 13 - 1 = 0x820C.
  Bytes wire = {0x01, 0x00, 0x82, 0x0D, 0x00};
  wire.insert(wire.end(), image.begin(), image.end());
  for (std::uint8_t b :
       std::initializer_list<std::uint8_t>{0x01, 0x01, 0xFF, 0x06, 0x00, 0x00, 0x82, 0x0C, 0x82, 0x00, 0x82})
    wire.push_back(b);
  EXPECT_EQ(l.peer.Received(), wire);
  EXPECT_EQ(Bytes(l.peer.Memory().begin() + 0x8200, l.peer.Memory().begin() + 0x820D), image);
  EXPECT_EQ(l.peer.Word(0xFF01), 0x8200);
  EXPECT_EQ(l.peer.Word(0xFF03), 0x820C);
  EXPECT_EQ(l.peer.Word(0xFF05), 0x8200);
  EXPECT_EQ(l.bells, 1);
  EXPECT_TRUE(l.sink.Messages.empty());
}

TEST(PutBasicPrg, LowBaseGoesToTheDefaultAndStaysInTheProgram) {
  Link l;
  auto prg = MakeProgram({{R5}});
  // One below the default base of $8200. The transfer must use the default for the cable without
  // writing it back into the program.
  prg->SetBasisAdr(0x7FFF);
  ASSERT_EQ(lnk::PutBasicPrg(*prg, *l.sharp), TPutResult::Sent);
  EXPECT_EQ(Bytes(l.peer.Received().begin(), l.peer.Received().begin() + 3), (Bytes{0x01, 0x00, 0x82}));
  EXPECT_EQ(prg->BasisAdr, 0x7FFF);
}

// One merge area of image length n (n - 2 record bytes).
std::unique_ptr<model::TBasicProgram> ProgramOfLength(std::size_t n) {
  std::vector<std::string> recs;
  std::size_t left = n - 2;
  std::uint16_t nr = 1;
  while (left > 0) {
    // A record has 4 to 255 bytes, so the rest after a full one must be 0 or at least 4. With 257
    // left, a full record would leave 2; instead 253 are taken and 4 remain for a record with an
    // empty body. The length n must be 2 or at least 6, since a smaller rest would make size - 4
    // wrap.
    std::size_t size = left >= 255 + 4 || left == 255 ? 255 : (left > 255 ? left - 4 : left);
    recs.push_back(Rec(nr++, std::string(size - 4, 'A')));
    left -= size;
  }
  return MakeProgram({recs});
}

TEST(PutBasicPrg, ImageUpToFB00Fits) {
  Link l(2);
  // 0xFB00 - 0x8200 = 0x7900 = 30976, so the last byte lies at $FAFF, just below the limit. The
  // records are 121 of 255 bytes and one of 119.
  auto prg = ProgramOfLength(30976);
  ASSERT_EQ(prg->CalcPrgLen(), 30976);
  EXPECT_EQ(lnk::PutBasicPrg(*prg, *l.sharp), TPutResult::Sent);
  EXPECT_EQ(l.peer.Word(0xFF03), 0xFAFF);
}

TEST(PutBasicPrg, ImageReachingFB00SendsNothingAndSaysByHowMuch) {
  // An excess of 1 and of 7 covers the singular and the plural wording of the message. The size is
  // checked before the first byte goes out, so the peer has received nothing at all.
  for (std::size_t excess : {1u, 7u}) {
    Link l;
    auto prg = ProgramOfLength(30976 + excess);
    ASSERT_EQ(prg->ImageLength(), 30976 + excess);
    EXPECT_EQ(lnk::PutBasicPrg(*prg, *l.sharp), TPutResult::TooLarge);
    EXPECT_TRUE(l.peer.Received().empty());
    EXPECT_EQ(l.sink.Messages, std::vector<std::string>{lnk::TooLargeMessage(static_cast<std::uint32_t>(excess))});
    EXPECT_EQ(l.bells, 0);
  }
  EXPECT_NE(lnk::TooLargeMessage(7).find("um 7 Bytes zu gro\xE1"), std::string::npos);
  EXPECT_NE(lnk::TooLargeMessage(1).find("um 1 Byte zu"), std::string::npos);
}

TEST(GetBasicPrg, EighteenBytesFromTheBlockStart) {
  Link l;
  const std::string r5b = Rec(30, "\xD8");
  const Bytes image = B("\xFF" + R6 + R5 + r5b + "\xFF");
  ASSERT_EQ(image.size(), 18u);
  l.Poke(0x8200, image);
  // The end pointer names the last byte, not the one after it: 0x8211 - 0x8200 + 1 = 18, which is
  // the length 12 00 in the second read command below.
  l.Pointers(0x8200, 0x8211, 0x8200);
  model::TBasicProgram prg;
  ASSERT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::Loaded);
  EXPECT_EQ(l.peer.Received(), (Bytes{0x02, 0x01, 0xFF, 0x06, 0x00, 0x02, 0x00, 0x82, 0x12, 0x00}));
  EXPECT_EQ(l.peer.Sent().size(), 6u + 18u);
  EXPECT_EQ(Dump(prg), (Areas{{R6, R5, r5b}}));
  EXPECT_EQ(prg.BasisAdr, 0x8200);
  EXPECT_EQ(l.bells, 1);
}

TEST(GetBasicPrg, LengthTwoIsNoProgramAndReadsNothingMore) {
  Link l;  // a new machine holds $FF $FF at $8200
  model::TBasicProgram prg;
  // The pointers 0x8200 and 0x8201 give length 2, the two $FF marks with no record between them.
  // That is an answer and not a fault, so there is no message, and the five bytes received are the
  // read of the pointer block.
  EXPECT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::NoProgram);
  EXPECT_EQ(l.peer.Received(), (Bytes{0x02, 0x01, 0xFF, 0x06, 0x00}));
  EXPECT_EQ(Dump(prg), (Areas{{}}));
  EXPECT_EQ(l.bells, 0);
  EXPECT_TRUE(l.sink.Messages.empty());
}

struct BadBlock {
  std::uint16_t start, end;
};

class GetBadPointerBlock : public ::testing::TestWithParam<BadBlock> {};

TEST_P(GetBadPointerBlock, IsALinkErrorAndReadsNothing) {
  Link l;
  l.Pointers(GetParam().start, GetParam().end, GetParam().start);
  model::TBasicProgram prg;
  EXPECT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::Failed);
  EXPECT_EQ(l.peer.Received().size(), 5u);
  EXPECT_EQ(l.sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksError)});
  EXPECT_EQ(Dump(prg), (Areas{{}}));
  // The start address from the block must not reach the program before the block has proved
  // usable.
  EXPECT_EQ(prg.BasisAdr, model::DefaultBasisAdr);
  EXPECT_EQ(l.bells, 0);
}

// The lengths these blocks describe are 0, -511, 1 and 65536. The first three are less than the
// two marks of an empty image, and the last does not fit the 16-bit length of a read command.
INSTANTIATE_TEST_SUITE_P(Blocks, GetBadPointerBlock,
                         ::testing::Values(BadBlock{0x8200, 0x81FF}, BadBlock{0x8200, 0x8000}, BadBlock{0x8200, 0x8200},
                                           BadBlock{0x0000, 0xFFFF}));

TEST(GetBasicPrg, ImageTheSplitRefusesIsReportedAndTheProgramStaysEmpty) {
  Link l;
  // A record that claims more body than the image holds.
  l.Poke(0x8200, Bytes{0xFF, 0x00, 0x0A, 0x40, 0x41, 0x0D, 0xFF});
  // The pointers rightly describe the seven bytes, so the transfer itself succeeds. The split then
  // fails because the length byte 0x40 asks for 64 bytes where three are left.
  l.Pointers(0x8200, 0x8206, 0x8200);
  model::TBasicProgram prg;
  EXPECT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::Failed);
  ASSERT_EQ(l.sink.Messages.size(), 1u);
  // Only the first 30 characters are compared, so the test does not fix the reason given after
  // them.
  EXPECT_EQ(l.sink.Messages[0].rfind(lnk::BadImageMessage("").substr(0, 30), 0), 0u) << l.sink.Messages[0];
  EXPECT_EQ(Dump(prg), (Areas{{}}));
  EXPECT_EQ(l.bells, 0);
}

// A fault after any number of levels ends in exactly one error box and
// leaves the program in the PC as it was.
TEST(GetBasicPrg, SilenceAtEveryEdgeEndsInAnErrorAndAnEmptyProgram) {
  const Bytes image = B("\xFF" + R6 + "\xFF" + R5 + "\xFF");
  std::int64_t total = 0;
  {
    Link l;
    l.Poke(0x8200, image);
    // The third pointer is the start of the last merge area: 0x8200 + 1 + 6 = 0x8207, the $FF
    // between the two records.
    l.Pointers(0x8200, static_cast<std::uint16_t>(0x8200 + image.size() - 1), 0x8207);
    model::TBasicProgram prg;
    ASSERT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::Loaded);
    total = l.peer.Edges();
  }
  for (std::int64_t stop = 0; stop < total; ++stop) {
    Link l;
    l.Poke(0x8200, image);
    l.Pointers(0x8200, static_cast<std::uint16_t>(0x8200 + image.size() - 1), 0x8207);
    l.peer.Faults.StopAfterEdges = stop;
    model::TBasicProgram prg;
    ASSERT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::Failed) << stop;
    // A byte sent takes 10 levels and a byte received takes 2. The first command fills levels 0 to
    // 49, the six pointer bytes 50 to 61, the second command 62 to 111, and the 14 image bytes the
    // rest up to 140. Silence while a command goes out is a send error, otherwise a receive error.
    const bool inRecord = stop < 50 || (stop >= 62 && stop < 112);
    ASSERT_EQ(l.sink.Messages,
              std::vector<std::string>{lnk::FormatLinkError(inRecord ? lnk::ksSendError : lnk::ksReciveError)})
        << stop;
    ASSERT_EQ(Dump(prg), (Areas{{}})) << stop;
    ASSERT_EQ(prg.BasisAdr, model::DefaultBasisAdr);
    ASSERT_EQ(l.bells, 0);
  }
}

TEST(PutBasicPrg, SilenceAtEveryEdgeEndsInASendError) {
  auto prg = MakeProgram({{R6, R5}});
  const Areas before = Dump(*prg);
  // The whole transfer is 29 bytes, 5 + 13 for the image and 5 + 6 for the pointers, at 10 levels
  // each: 290. The pointer data starts after 23 bytes, at level 230.
  for (std::int64_t stop = 0; stop < 290; ++stop) {
    Link l;
    l.peer.Faults.StopAfterEdges = stop;
    ASSERT_EQ(lnk::PutBasicPrg(*prg, *l.sharp), TPutResult::Failed) << stop;
    ASSERT_EQ(l.sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksSendError)}) << stop;
    ASSERT_EQ(l.bells, 0);
    // The pointer block is written last: until its data starts, the old
    // one stands.
    if (stop < 230) {
      ASSERT_EQ(l.peer.Word(0xFF01), 0x8200) << stop;
      // This is the telling check: the start is 0x8200 before and after a transfer, but the end
      // would change from 0x8201 to 0x820C.
      ASSERT_EQ(l.peer.Word(0xFF03), 0x8201) << stop;
    }
  }
  EXPECT_EQ(Dump(*prg), before);
}

TEST(GetBasicPrg, DroppedLevelsAndABrokenPointerBlockAreReported) {
  const Bytes image = B("\xFF" + R6 + "\xFF" + R5 + "\xFF");
  // A full load has 140 levels. Steps of 3 share no factor with the 10 levels of a sent byte or
  // the 2 of a received one, so every position within a byte gets hit without trying every level.
  for (std::int64_t edge = 0; edge < 140; edge += 3) {
    Link l;
    l.Poke(0x8200, image);
    l.Pointers(0x8200, static_cast<std::uint16_t>(0x8200 + image.size() - 1), 0x8207);
    l.peer.Faults.DropEdge = edge;
    model::TBasicProgram prg;
    ASSERT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::Failed) << edge;
    ASSERT_EQ(l.sink.Messages.size(), 1u);
    ASSERT_EQ(Dump(prg), (Areas{{}}));
  }
  // A flipped bit in the pointer block's end address makes it describe no
  // image: reported, nothing read.
  Link l;
  l.Pointers(0x8200, 0x8201, 0x8200);
  // Bits are counted along the cable: 40 for the read command, then three whole bytes back. The
  // flip turns 0x82 into 0x02, so the end becomes 0x0201 and lies below the start.
  l.peer.Faults.FlipBit = 40 + 3 * 8 + 7;  // bit 7 of the end address's high byte
  model::TBasicProgram prg;
  EXPECT_EQ(lnk::GetBasicPrg(prg, *l.sharp), TGetResult::Failed);
  EXPECT_EQ(l.sink.Messages, std::vector<std::string>{lnk::FormatLinkError(lnk::ksError)});
}

TEST(ThreadedRoundTrip, SeveralMergeAreasWithAnEmptyOneInTheMiddle) {
  // The empty area shows up in the image as two $FF marks side by side. It must come back as an
  // area of its own and not be taken for the end of the program.
  const Areas areas = {
      {R6, Rec(15, "\xDE\x22HALLO\x22"), R5}, {}, {Rec(10, "\xD7 zweiter"), Rec(40, "\xD8")}, {Rec(5, "A=1")}};
  auto prg = MakeProgram(areas);
  lnk::TSimSharp peer;
  peer.KeepLog = false;
  model::TBasicProgram back;
  int bells = 0;
  {
    lnk::TSimPace pace;
    pace.Hold = std::chrono::microseconds(1);
    pace.WaitForPc = true;
    lnktest::TCollectSink sink;
    lnk::TSharpK sharp(std::make_unique<lnk::TThreadedSimPort>(peer, pace), 20000, &sink);
    sharp.AutoTerm = false;
    sharp.BellHook = [&] { ++bells; };
    ASSERT_EQ(lnk::PutBasicPrg(*prg, sharp), TPutResult::Sent);
    ASSERT_EQ(lnk::GetBasicPrg(back, sharp), TGetResult::Loaded);
    EXPECT_TRUE(sink.Messages.empty());
  }
  EXPECT_EQ(Dump(back), areas);
  EXPECT_EQ(back.BasisAdr, 0x8200);
  // One bell for the finished send and one for the finished load.
  EXPECT_EQ(bells, 2);
}

}  // namespace
