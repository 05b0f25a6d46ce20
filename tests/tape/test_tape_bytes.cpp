// Tape bytes of programs: the worked example byte for byte, block
// checksums, the end mark, empty merge areas and the loader's pitfall.
#include <gtest/gtest.h>

#include "model/memory_image.h"
#include "support/program_builders.h"
#include "tape/tape_bytes.h"
#include "tape/tape_checksum.h"
#include "tape/tape_program.h"

using namespace tape;
using model::test::Hex;
using model::test::MakePrg;

namespace {

std::string HexOf(const std::vector<std::uint8_t>& v) { return Hex(std::string(v.begin(), v.end())); }

TEST(TapeChecksum, HighNibbleCarriesRoundLowNibbleDropsItsCarry) {
  const struct {
    std::uint8_t sum, byte, expected;
  } cases[] = {
      {0x00, 0x94, 0x0D}, {0xFE, 0x20, 0x01},  // 0xFE + 2 = 0x100 -> 0x01, then + 0
      {0xFF, 0x0F, 0x0E},                      // low nibble: 0xFF + 0x0F = 0x10E -> 0x0E
      {0xF0, 0xF0, 0xFF},                      // 0xF0 + 0x0F = 0xFF, no carry
      {0xF1, 0xF0, 0x01},                      // 0xF1 + 0x0F = 0x100 -> 0x01
  };
  for (const auto& c : cases) EXPECT_EQ(ChecksumAdd(c.sum, c.byte), c.expected) << int(c.sum) << " " << int(c.byte);
}

TEST(TapeBytes, WorkedExampleByteForByte) {
  auto prg = MakePrg({{"10 print \"HI\""}});
  const auto img = model::BuildMemoryImage(*prg);
  ASSERT_EQ(Hex(std::string(img.Bytes.begin(), img.Bytes.end())), "FF 00 0A 06 DE 22 48 49 22 0D FF");
  std::string why;
  const auto tp = ProgramToTape(*prg, "HI", &why);
  ASSERT_TRUE(tp) << why;
  EXPECT_EQ(HexOf(tp->Bytes.Header), "70 00 00 00 00 00 94 84 5F 2D");
  EXPECT_EQ(HexOf(tp->Bytes.Body), "00 0A 06 DE 22 48 49 22 0D FF FF 77");
  EXPECT_TRUE(tp->Notices.empty());
}

TEST(TapeBytes, EmptyNameIsSevenZerosAnd5F) {
  const TTapeBytes b = BuildTapeBytes("", {0x00, 0x0A, 0x02, 0x41, 0x0D});
  EXPECT_EQ(HexOf(b.Header), "70 00 00 00 00 00 00 00 5F 14");
}

// A program of one merge area whose data (image without its two 0xFF) is
// exactly n bytes: lines of 10 bytes (number, length 7, six 'A', CR) and one
// shorter line for the rest.
std::vector<std::uint8_t> DataOfLength(std::size_t n) {
  std::vector<std::uint8_t> d;
  std::uint16_t nr = 10;
  while (d.size() < n) {
    const std::size_t rest = n - d.size();
    const std::size_t len = rest >= 14 || rest == 10 ? 10 : rest;  // never leave fewer than 4 bytes
    d.push_back(static_cast<std::uint8_t>(nr >> 8));
    d.push_back(static_cast<std::uint8_t>(nr & 0xFF));
    d.push_back(static_cast<std::uint8_t>(len - 3));
    for (std::size_t i = 0; i + 4 < len; ++i) d.push_back('A');
    d.push_back(0x0D);
    nr = static_cast<std::uint16_t>(nr + 10);
  }
  return d;
}

// The checksums a reader expects, computed apart from the writer: every
// 120 data bytes unless they are the last, then FF FF and the sum over the
// rest plus the first FF.
std::vector<std::uint8_t> ExpectedBody(const std::vector<std::uint8_t>& d) {
  std::vector<std::uint8_t> out;
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    out.push_back(d[i]);
    sum = ChecksumAdd(sum, d[i]);
    if ((i + 1) % 120 == 0 && i + 1 != d.size()) {
      out.push_back(sum);
      sum = 0;
    }
  }
  out.push_back(0xFF);
  out.push_back(0xFF);
  out.push_back(ChecksumAdd(sum, 0xFF));
  return out;
}

TEST(TapeBytes, BlockChecksumsAtEvery120BytesButNeverAfterTheLast) {
  const struct {
    std::size_t length, checksums;
  } cases[] = {{5, 0}, {119, 0}, {120, 0}, {121, 1}, {240, 1}, {241, 2}, {600, 4}};
  for (const auto& c : cases) {
    const auto data = DataOfLength(c.length);
    ASSERT_EQ(data.size(), c.length);
    const TTapeBytes b = BuildTapeBytes("T", data);
    EXPECT_EQ(b.Body, ExpectedBody(data)) << c.length;
    EXPECT_EQ(b.Body.size(), c.length + c.checksums + 3) << c.length;
  }
}

TEST(TapeBytes, At120BytesTheBlockSumRunsOnIntoTheEndMark) {
  const auto data = DataOfLength(120);
  const TTapeBytes b = BuildTapeBytes("T", data);
  std::uint8_t sum = 0;
  for (const std::uint8_t v : data) sum = ChecksumAdd(sum, v);
  ASSERT_EQ(b.Body.size(), 123u);
  EXPECT_EQ(b.Body[120], 0xFF);
  EXPECT_EQ(b.Body[121], 0xFF);
  EXPECT_EQ(b.Body[122], ChecksumAdd(sum, 0xFF));
}

TEST(TapeBytes, SeveralMergeAreasAreSeparatedByOneFF) {
  auto prg = MakePrg({{"10 a"}, {"20 b"}, {"30 c"}});
  std::string why;
  const auto tp = ProgramToTape(*prg, "M", &why);
  ASSERT_TRUE(tp) << why;
  EXPECT_EQ(HexOf(tp->Bytes.Body).substr(0, 53), "00 0A 02 41 0D FF 00 14 02 42 0D FF 00 1E 02 43 0D FF");
  EXPECT_TRUE(tp->Notices.empty());
}

TEST(TapeBytes, EmptyMergeAreasAreLeftOutAndTold) {
  auto prg = MakePrg({{}, {"10 a"}, {}, {"20 b"}, {}});
  std::string why;
  const auto tp = ProgramToTape(*prg, "E", &why);
  ASSERT_TRUE(tp) << why;
  EXPECT_EQ(HexOf(tp->Bytes.Body).substr(0, 35), "00 0A 02 41 0D FF 00 14 02 42 0D FF");
  ASSERT_EQ(tp->Notices.size(), 3u);
  EXPECT_EQ(tp->Notices[0], "merge area 1 is empty and was left out: an empty merge area would end the recording");
  EXPECT_NE(tp->Notices[2].find("merge area 5"), std::string::npos);
}

TEST(TapeBytes, RefusedPrograms) {
  const struct {
    std::unique_ptr<model::TBasicProgram> prg;
    const char* name;
    const char* reason;
  } cases[] = {
      {MakePrg({{}}), "X", "the program holds no line"},
      {MakePrg({{"10 a"}}), "TOOLONGNAME", "at most 7 characters"},
      {MakePrg({{"10 a"}}), "A\"B", "a tape name holds only"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ProgramToTape(*c.prg, c.name, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(TapeBytes, TheSameFB00LimitAsAnUpload) {
  auto prg = MakePrg({{"10 a"}});  // image of 7 bytes
  std::string why;
  prg->BasisAdr = 0xFAF9;  // ends at FAFF
  EXPECT_TRUE(ProgramToTape(*prg, "A", &why)) << why;
  prg->BasisAdr = 0xFAFA;
  EXPECT_FALSE(ProgramToTape(*prg, "A", &why));
  EXPECT_EQ(why,
            "the program is 1 bytes too large for the pocket computer: at FAFA its image would end at FB00, "
            "and it must end below FB00");
  prg->BasisAdr = 0x7000;  // written at 8200 like an upload
  EXPECT_TRUE(ProgramToTape(*prg, "A", &why)) << why;
}

// A program whose 120th data byte is the 0xFF between two merge areas and
// whose first 119 bytes sum to 0xE1, so that block's checksum is 0xFF too.
std::unique_ptr<model::TBasicProgram> PitfallProgram() {
  // One line of 119 bytes (00 0A L, 115 text bytes, 0D) whose first two text
  // bytes are chosen for the sum (with 'Q' for the rest such a pair exists).
  for (int first = 0x20; first < 0x80; ++first)
    for (int second = 0x20; second < 0x80; ++second) {
      std::string body(115, 'Q');
      body[0] = static_cast<char>(first);
      body[1] = static_cast<char>(second);
      const std::string rec = std::string("\x00\x0A", 2) + static_cast<char>(body.size() + 1) + body + '\x0D';
      std::uint8_t sum = 0;
      for (const char ch : rec) sum = ChecksumAdd(sum, static_cast<std::uint8_t>(ch));
      if (sum != 0xE1) continue;
      auto prg = std::make_unique<model::TBasicProgram>();
      prg->Area(0)->InsLine(new model::TBasicLine(rec));
      auto* second_area = new model::TLineCollection();
      second_area->InsLine(new model::TBasicLine(std::string("\x00\x14\x02\x42\x0D", 5)));
      prg->Insert(second_area);
      return prg;
    }
  return nullptr;
}

TEST(TapeBytes, TheLoadersChecksumPitfallIsRefusedWithAWayRound) {
  auto prg = PitfallProgram();
  ASSERT_TRUE(prg);
  std::string why;
  EXPECT_FALSE(ProgramToTape(*prg, "P", &why));
  EXPECT_NE(why.find("block checksum after program byte 120 comes out as FF next to a byte FF"), std::string::npos)
      << why;
  EXPECT_NE(why.find("one character longer or shorter"), std::string::npos) << why;
  // The way round works: one more character in the line.
  std::string rec(prg->Area(0)->LineAt(0)->Data());
  rec.insert(5, "A");
  rec[2] = static_cast<char>(rec[2] + 1);
  prg->Area(0)->InsLine(new model::TBasicLine(rec));
  EXPECT_TRUE(ProgramToTape(*prg, "P", &why)) << why;
}

TEST(TapeBytes, TwoFFInALineAreRefused) {
  auto prg = std::make_unique<model::TBasicProgram>();
  prg->Area(0)->InsLine(new model::TBasicLine(std::string("\x00\x0A\x04\xFF\xFF\x41\x0D", 7)));
  std::string why;
  EXPECT_FALSE(ProgramToTape(*prg, "F", &why));
  EXPECT_EQ(why.substr(0, 40), "line 10 holds two bytes FF in a row, whi");
}

TEST(TapeBytes, EarlyEndInBody) {
  EXPECT_EQ(EarlyEndInBody({0x01, 0xFF, 0xFF, 0x10}), std::nullopt);  // the end mark itself
  EXPECT_EQ(EarlyEndInBody({0xFF, 0xFF, 0xFF, 0xFF, 0x10}), 0u);
  EXPECT_EQ(EarlyEndInBody({0x0D, 0xFF, 0xFF, 0xFF, 0x10}), 1u);  // FF just before the end mark
}

}  // namespace
