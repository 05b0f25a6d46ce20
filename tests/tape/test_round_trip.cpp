// Programs through sound and back: random programs at every usual sample
// rate, both framings and both sample depths.
#include <gtest/gtest.h>

#include <random>

#include "model/basic_program.h"
#include "model/memory_image.h"
#include "signal_helpers.h"
#include "support/program_builders.h"
#include "tape/tape_program.h"

using namespace tape;
using namespace tape::test;

namespace {

// A random program of 1..3 merge areas; stored lines with any text byte
// but 0x0D and 0xFF, so the image never holds an early end.
std::unique_ptr<model::TBasicProgram> RandomProgram(std::mt19937& gen, std::size_t maxLines) {
  auto prg = std::make_unique<model::TBasicProgram>();
  // Bytes are drawn from 0 to 253, so FE does not occur either. The generator comes in by
  // reference and moves on, which makes successive programs differ.
  std::uniform_int_distribution<int> areas(1, 3), lines(1, static_cast<int>(maxLines)), len(1, 60), byte(0, 253);
  const int nAreas = areas(gen);
  for (int m = 0; m < nAreas; ++m) {
    // A new program already has area 0, so only further areas are allocated and inserted. Areas
    // and lines are handed over as raw pointers and are not deleted here.
    auto* area = m == 0 ? prg->Area(0) : new model::TLineCollection();
    if (m > 0) prg->Insert(area);
    const int n = lines(gen);
    for (int i = 0; i < n; ++i) {
      // Numbers run 10, 20, 30 and start again in each area. They must rise within an area and not
      // be 0, or reading the tape back would refuse the program.
      const std::uint16_t nr = static_cast<std::uint16_t>(10 * (i + 1));
      std::string rec;
      rec += static_cast<char>(nr >> 8);
      rec += static_cast<char>(nr & 0xFF);
      const int l = len(gen);
      // The length byte counts the text and the closing 0D: 60 text bytes give 61, well under the
      // limit of 252.
      rec += static_cast<char>(l + 1);
      for (int k = 0; k < l; ++k) {
        int b = byte(gen);
        // 0D ends a line, so one inside the text is swapped for a space.
        if (b == 0x0D) b = 0x20;
        rec += static_cast<char>(b);
      }
      rec += '\x0D';
      area->InsLine(new model::TBasicLine(rec));
    }
  }
  return prg;
}

std::vector<std::uint8_t> ImageOf(const model::TBasicProgram& prg) { return model::BuildMemoryImage(prg).Bytes; }

struct TRoundTrip {
  int rate;
  TTapeFraming framing;
  TSampleDepth depth;
};

class TapeRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(TapeRoundTrip, RandomProgramsComeBackExactly) {
  const TRoundTrip p = GetParam();
  // The seed depends on the parameters alone, so a failing case can be repeated with the same
  // standard library, and the cases don't all share one sequence.
  std::mt19937 gen(static_cast<unsigned>(p.rate) * 7 + static_cast<unsigned>(p.framing) * 3 +
                   static_cast<unsigned>(p.depth));
  for (int round = 0; round < 3; ++round) {
    auto prg = RandomProgram(gen, 6);
    std::string why;
    const auto tp = ProgramToTape(*prg, "RND" + std::to_string(round), &why);
    if (!tp) {
      // A random image may meet the loader's pitfall; that is refused, not written.
      EXPECT_NE(why.find("block checksum"), std::string::npos) << why;
      continue;
    }
    TModulatorOptions opt;
    opt.SampleRate = p.rate;
    opt.Framing = p.framing;
    opt.Depth = p.depth;
    opt.LeadInSeconds = 0.5;
    // The decoder gets the samples and their rate but not the framing, which it has to find out by
    // itself.
    const TDecodeResult r = Decode(Render(tp->Bytes, opt), p.rate);
    ASSERT_TRUE(r.Ok) << r.Error << " at " << p.rate << " Hz, round " << round;
    EXPECT_EQ(r.Record.Name, "RND" + std::to_string(round));
    EXPECT_EQ(r.Framing, p.framing == TTapeFraming::Standard ? TSeenFraming::Standard : TSeenFraming::FirstRom);
    model::TBasicProgram back;
    ASSERT_TRUE(TapeToProgram(back, r.Record, &why)) << why;
    // Comparing whole images covers line bytes and area borders together.
    EXPECT_EQ(ImageOf(back), ImageOf(*prg));
    EXPECT_EQ(back.BasisAdr, model::DefaultBasisAdr);
  }
}

std::vector<TRoundTrip> AllCases() {
  std::vector<TRoundTrip> out;
  // Five rates, two framings and two depths make 20 cases.
  for (int rate : {8000, 11025, 22050, 44100, 48000})
    for (TTapeFraming f : {TTapeFraming::Standard, TTapeFraming::FirstRom})
      for (TSampleDepth d : {TSampleDepth::Bits16, TSampleDepth::Bits8}) out.push_back({rate, f, d});
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<TRoundTrip>& info) {
  // GoogleTest wants unique names of letters, digits and underscores, such as 44100Standard16 or
  // 8000FirstRom8.
  return std::to_string(info.param.rate) + (info.param.framing == TTapeFraming::Standard ? "Standard" : "FirstRom") +
         (info.param.depth == TSampleDepth::Bits16 ? "16" : "8");
}

INSTANTIATE_TEST_SUITE_P(RatesFramingsDepths, TapeRoundTrip, ::testing::ValuesIn(AllCases()), CaseName);

TEST(TapeRoundTrip, WorkedExampleTakesItsBitCount) {
  auto prg = model::test::MakePrg({{"10 print \"HI\""}});
  std::string why;
  const auto tp = ProgramToTape(*prg, "HI", &why);
  ASSERT_TRUE(tp);
  TModulatorOptions opt;
  opt.LeadInSeconds = 0.5;
  // The 0.5 s lead-in gives 250 bits. Ten header bytes of 16 bits make 160, twelve body bytes of
  // 13 bits make 156, and 2 more bring the sum to 568.
  EXPECT_EQ(TTapeModulator(tp->Bytes, opt).TotalBits(), 568u);
  opt.Framing = TTapeFraming::FirstRom;
  // Here each framed byte is one bit shorter: 10 times 15 is 150 and 12 times 12 is 144.
  EXPECT_EQ(TTapeModulator(tp->Bytes, opt).TotalBits(), 250u + 150 + 144 + 2);
}

TEST(TapeRoundTrip, ByteInHeaderFramingInTimeOrder) {
  int n = 0;
  const std::uint16_t bits = FrameByte(0x70, HeaderStops(TTapeFraming::Standard), &n);
  std::string s;
  // Bit 0 goes out first. For 0x70 that is a start bit 0, the high nibble 7 with its low bit first
  // as 1110, and a stop bit 1; then a start bit, the nibble 0000 and five stop bits, 16 bits in
  // all.
  for (int i = 0; i < n; ++i) s += (bits >> i) & 1 ? '1' : '0';
  EXPECT_EQ(s, "0111010000011111");  // 0 1110 1 | 0 0000 11111
}

TEST(TapeRoundTrip, TheSignalStartsRisingOnTheZeroLineAndStaysInRange) {
  const TTapeBytes b = BuildTapeBytes("A", {0x00, 0x0A, 0x02, 0x41, 0x0D});
  TModulatorOptions opt;
  const std::vector<float> s = Render(b, opt);
  ASSERT_GT(s.size(), 10u);
  // The first sample lies half a sample into a rising 4 kHz half-wave.
  EXPECT_NEAR(s[0], ToneAmplitude * std::sin(std::numbers::pi * 4000.0 / 48000.0), 1e-4);
  float peak = 0;
  // Samples need not fall on the crest of a wave, so the peak is compared more loosely than the
  // first sample.
  for (const float v : s) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, ToneAmplitude, 0.01);
  // Silence at the end.
  EXPECT_EQ(s.back(), 0.0f);
}

}  // namespace
