// Checking tape bytes as the loader reads them: a flipped bit is caught by
// the checksum that covers it, other identities are refused, the name comes
// back, and a damaged line structure is told with its time.
#include <gtest/gtest.h>

#include "model/basic_program.h"
#include "model/memory_image.h"
#include "support/program_builders.h"
#include "tape/tape_bytes.h"
#include "tape/tape_checksum.h"
#include "tape/tape_name.h"
#include "tape/tape_parser.h"
#include "tape/tape_program.h"

using namespace tape;

namespace {

// Byte k of the recording starts at k / 10 s, so a message's time names it.
TTapeParser Parse(const TTapeBytes& b) {
  TTapeParser p;
  // The count runs on from header to body, so with a 10-byte header, body byte j is stamped (10 +
  // j) / 10 s. End comes last, one step after the final byte.
  std::size_t k = 0;
  for (const std::uint8_t v : b.Header) p.Feed(v, static_cast<double>(k++) / 10.0);
  for (const std::uint8_t v : b.Body) p.Feed(v, static_cast<double>(k++) / 10.0);
  p.End(static_cast<double>(k) / 10.0);
  return p;
}

std::vector<std::uint8_t> Lines(std::size_t n) {
  std::vector<std::uint8_t> d;
  for (std::uint16_t nr = 1; d.size() < n; ++nr)
    d.insert(d.end(), {static_cast<std::uint8_t>(nr >> 8), static_cast<std::uint8_t>(nr & 0xFF), 4,
                       static_cast<std::uint8_t>('A' + nr % 26), 0x22, 0x42, 0x0D});
  // Cuts back to whole 7-byte lines: for n = 300 the loop makes 301 bytes and 294 remain. 700 and
  // 14 divide evenly and stay as they are.
  d.resize(n - n % 7);
  return d;
}

TEST(TapeParser, AGoodRecordingGivesNameAndData) {
  const auto data = Lines(700);
  const TTapeParser p = Parse(BuildTapeBytes("NAME 1", data));
  ASSERT_EQ(p.State(), TTapeParser::TState::Done) << p.Error();
  EXPECT_EQ(p.Record().Name, "NAME 1");
  EXPECT_EQ(p.Record().Data, data);
  // 700 bytes are five full blocks of 120 and a rest of 100, which the final checksum covers
  // instead.
  EXPECT_EQ(p.Record().Blocks, 5u);
}

// The body offset of program byte i: each full block of 120 is followed by
// its checksum.
std::size_t BodyOffset(std::size_t i) { return i + i / BlockLength; }

TEST(TapeParser, AFlippedBitIsCaughtWhereTheChecksumCanSeeIt) {
  const auto data = Lines(700);
  const TTapeBytes good = BuildTapeBytes("FLIP", data);
  const std::size_t n = data.size();
  int checked = 0;
  // These are the first byte, the last byte of block 1, byte 350 inside block 3, and the very last
  // byte, which falls under the final checksum.
  for (const std::size_t at : {std::size_t{0}, std::size_t{119}, n / 2, n - 1}) {
    for (int bit = 0; bit < 8; ++bit) {
      TTapeBytes bad = good;
      bad.Body[BodyOffset(at)] = static_cast<std::uint8_t>(bad.Body[BodyOffset(at)] ^ (1u << bit));
      // Whether the block's sum differs: the weak sum can meet again.
      const std::size_t blockStart = at / BlockLength * BlockLength;
      // For byte 699 the block starts at 600, and 600 + 120 reaches past 700, so it is the last
      // one. For byte 350 it starts at 240 and ends at 360, so a block checksum follows.
      const bool last = blockStart + BlockLength >= n;
      std::uint8_t a = 0, b = 0;
      for (std::size_t i = blockStart; i < std::min(n, blockStart + BlockLength); ++i) {
        a = ChecksumAdd(a, data[i]);
        b = ChecksumAdd(b, i == at ? static_cast<std::uint8_t>(data[i] ^ (1u << bit)) : data[i]);
      }
      // The final checksum also takes in the first FF of the end mark, so both sums must include
      // it.
      if (last) a = ChecksumAdd(a, 0xFF), b = ChecksumAdd(b, 0xFF);
      const TTapeParser p = Parse(bad);
      if (a == b || bad.Body[BodyOffset(at)] == 0xFF) continue;  // no checksum sees it, or it reads as an end
      ++checked;
      ASSERT_EQ(p.State(), TTapeParser::TState::Failed) << "byte " << at << " bit " << bit;
      // The error is stamped with the checksum byte, not the flipped one. For byte 0 that is body
      // offset 120, and for byte 350 it is 359 + 2 + 1 = 362, as two checksums lie before that
      // block.
      const std::size_t checksumAt = last ? good.Body.size() - 1 : BodyOffset(blockStart + BlockLength - 1) + 1;
      char expected[80];
      // Body offset 120 behind 10 header bytes gives 13.00 s. The first hex value is the checksum
      // on the tape, the second the sum over the damaged bytes.
      std::snprintf(expected, sizeof expected, "at %.2f s: %s checksum %02X, expected %02X",
                    static_cast<double>(good.Header.size() + checksumAt) / 10.0, last ? "final" : "block",
                    good.Body[checksumAt], b);
      EXPECT_EQ(p.Error(), expected) << "byte " << at << " bit " << bit;
    }
  }
  EXPECT_GE(checked, 24);  // most flips are seen; the page's weak sum lets a few pass
}

TEST(TapeParser, NameChecksumAndNameField) {
  TTapeBytes b = BuildTapeBytes("HI", Lines(14));
  // Byte 9 is the checksum of the name field, 2D for HI, and by the stamping in Parse it arrives
  // at 0.90 s.
  b.Header[9] = 0x2C;
  EXPECT_EQ(Parse(b).Error(), "at 0.90 s: name checksum 2C, expected 2D");
  b = BuildTapeBytes("HI", Lines(14));
  b.Header[8] = 0x5E;
  // Lowering the last field byte from 5F to 5E lowers the sum by one as well. The checksum is
  // adjusted to match, or the parser would report that instead of the wrong field end.
  b.Header[9] = static_cast<std::uint8_t>(b.Header[9] - 1);
  EXPECT_EQ(Parse(b).Error(), "at 0.90 s: name field ends with 5E, expected 5F");
}

TEST(TapeParser, OtherIdentitiesAreRefusedWithWhatTheyAre) {
  const struct {
    std::uint8_t ident;
    const char* message;
  } cases[] = {
      {0x71, "at 0.00 s: identity 71 is a password-protected BASIC program, which cannot be read"},
      {0x72,
       "at 0.00 s: identity 72 is a BASIC program of the PC-1360/1475/1280, whose codes differ from the "
       "PC-1401's"},
      {0x74, "at 0.00 s: identity 74 is a data file, not a BASIC program"},
      {0x76, "at 0.00 s: identity 76 is machine code, not a BASIC program"},
      {0x3C, "at 0.00 s: identity 3C is not a BASIC program (expected 70)"},
  };
  // The identity is the first byte, so the refusal carries time 0.00 whatever follows.
  for (const auto& c : cases) EXPECT_EQ(Parse(BuildTapeBytes("X", Lines(14), c.ident)).Error(), c.message);
}

TEST(TapeParser, CutShortRecordings) {
  const TTapeBytes b = BuildTapeBytes("CUT", Lines(300));
  TTapeParser p;
  for (std::size_t k = 0; k < 5; ++k) p.Feed(b.Header[k], 0.5);
  p.End(1.0);
  EXPECT_EQ(p.Error(), "at 1.00 s: the recording ends in the header before its end mark (5 bytes read)");
  TTapeParser q;
  for (const std::uint8_t v : b.Header) q.Feed(v, 0.5);
  // 200 body bytes are block 1 with its checksum, 121 bytes, and 79 bytes of block 2. The message
  // counts the 10 header bytes too, hence 210, and takes its time from End.
  for (std::size_t k = 0; k < 200; ++k) q.Feed(b.Body[k], 0.5);
  q.End(2.0);
  EXPECT_EQ(q.Error(), "at 2.00 s: the recording ends in block 2 before its end mark (210 bytes read)");
  TTapeParser none;
  none.End(3.0);
  EXPECT_EQ(none.Error(), "at 3.00 s: no recording found");
}

TEST(TapeName, FieldAndDefaults) {
  const TNameField f = EncodeNameField("HI");
  EXPECT_EQ(model::test::Hex(std::string(f.begin(), f.end())), "00 00 00 00 00 94 84 5F");
  std::string why;
  EXPECT_EQ(DecodeNameField(f, &why), "HI");
  EXPECT_EQ(DecodeNameField(EncodeNameField("ABCDEFG"), &why), "ABCDEFG");
  TNameField gap = f;
  // This puts an A, 41 swapped to 14, ahead of the padding, so zeros now lie between characters.
  gap[1] = 0x14;
  EXPECT_FALSE(DecodeNameField(gap, &why));
  EXPECT_EQ(why, "name field holds a gap");

  // Directory and last ending go, letters become capitals, and other characters turn into spaces
  // that are trimmed at the ends. The cut to 7 characters can leave a space behind, which goes
  // too: ABCDEF GHI becomes ABCDEF.
  const struct {
    const char* path;
    const char* name;
  } defaults[] = {
      {"/home/u/hello.sbs", "HELLO"},  {"prog.SBS", "PROG"},         {"my_prog.sbs", "MY PROG"},
      {"verylongname.sbs", "VERYLON"}, {"__x__.sbs", "X"},           {"Müller.sbs", "M LLER"},
      {"a b.c.sbs", "A B.C"},          {"noext", "NOEXT"},           {"\"q\".sbs", "Q"},
      {"dir.d/12-34.sbs", "12-34"},    {"abcdef_ghi.sbs", "ABCDEF"},
  };
  for (const auto& d : defaults) EXPECT_EQ(DefaultTapeName(d.path), d.name) << d.path;
  EXPECT_EQ(CheckTapeName("hello", &why), "HELLO");
  // An empty name is valid, so success has to be told by whether there is a value, not by its
  // text.
  EXPECT_EQ(CheckTapeName("", &why), "");
  EXPECT_FALSE(CheckTapeName("EIGHTCHR", &why));
  // An underscore is refused in a name given outright, although DefaultTapeName turns one into a
  // space.
  EXPECT_FALSE(CheckTapeName("A_B", &why));
}

std::unique_ptr<model::TBasicProgram> FromRecord(const TTapeRecord& rec, bool* ok, std::string* why) {
  // The program is returned even when loading fails, with success passed through ok, so a caller
  // can check what a failed load left behind.
  auto prg = std::make_unique<model::TBasicProgram>();
  *ok = TapeToProgram(*prg, rec, why, 0x8100);
  return prg;
}

TEST(TapeProgram, TheProgramComesBackSplitAsADownloadSplitsAnImage) {
  auto src = model::test::MakePrg({{"10 a", "20 b"}, {"30 c"}});
  std::string why;
  const auto tp = ProgramToTape(*src, "S", &why);
  ASSERT_TRUE(tp);
  const TTapeParser p = Parse(tp->Bytes);
  ASSERT_EQ(p.State(), TTapeParser::TState::Done);
  bool ok = false;
  const auto prg = FromRecord(p.Record(), &ok, &why);
  ASSERT_TRUE(ok) << why;
  EXPECT_EQ(prg->BasisAdr, 0x8100);
  ASSERT_EQ(prg->Count(), 2);
  EXPECT_EQ(model::test::Texts(*prg, 0), model::test::Texts(*src, 0));
  EXPECT_EQ(model::test::Texts(*prg, 1), model::test::Texts(*src, 1));
}

TEST(TapeProgram, ADamagedLineStructureIsToldWithItsTime) {
  // Each time points at the byte where the fault shows: a second line starts at byte 5, so 0.50 s.
  // In the second case an FF starts a new merge area, where numbers may begin again, so it loads.
  const struct {
    std::vector<std::uint8_t> data;
    const char* message;
  } cases[] = {
      {{0x00, 0x14, 0x02, 0x41, 0x0D, 0x00, 0x0A, 0x02, 0x41, 0x0D}, "at 0.50 s: line 10 follows line 20"},
      {{0x00, 0x0A, 0x02, 0x41, 0x0D, 0xFF, 0x00, 0x0A, 0x02, 0x41, 0x0D}, ""},
      {{0x00, 0x00, 0x02, 0x41, 0x0D}, "at 0.00 s: line number 0"},
      {{0x00, 0x0A, 0x03, 0x41, 0x0D, 0x42}, "at 0.50 s: line 10 does not end with its end mark 0D"},
      {{0x00, 0x0A, 0x00, 0x0D}, "at 0.00 s: line 10 has length 0 (1 to 252)"},
      {{0x00, 0x0A, 0xFD, 0x0D}, "at 0.00 s: line 10 has length 253 (1 to 252)"},
      {{0x00, 0x0A, 0x05, 0x41, 0x0D}, "at 0.00 s: line 10 is cut short by the end mark"},
      {{0x00, 0x0A}, "at 0.00 s: a line record is cut short by the end mark"},
  };
  for (const auto& c : cases) {
    TTapeRecord rec;
    rec.Data = c.data;
    // Times runs in step with Data, one entry per byte, and is what turns a byte position into the
    // time in a message.
    for (std::size_t i = 0; i < c.data.size(); ++i) rec.Times.push_back(static_cast<float>(i) / 10.0f);
    bool ok = false;
    std::string why;
    const auto prg = FromRecord(rec, &ok, &why);
    EXPECT_EQ(ok, std::string(c.message).empty()) << c.message;
    EXPECT_EQ(why, c.message);
    // A failed load leaves the one area that a new program starts with; the case that loads has
    // two.
    EXPECT_EQ(prg->Count(), ok ? 2 : 1) << c.message;
  }
}

}  // namespace
