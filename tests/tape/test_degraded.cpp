// Recordings as they come from real machines and recorders: noise up to
// the limit the decoder is built for, speed off by 5 %, inverted polarity,
// hum and DC, gain ramps, a dropout, and two channels. Each decodes exactly
// or fails with a message; none decodes wrongly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>

#include "signal_helpers.h"
#include "tape/tape_bytes.h"

using namespace tape;
using namespace tape::test;

namespace {

// About 600 program bytes: five blocks, so every kind of checksum is passed.
std::vector<std::uint8_t> SampleData() {
  std::vector<std::uint8_t> d;
  std::uint32_t x = 12345;
  // Each pass adds 3 + 20 + 1 = 24 bytes, so the loop ends at exactly 600 after 25 passes, with nr
  // running from 10 to 250.
  for (std::uint16_t nr = 10; d.size() < 600; nr = static_cast<std::uint16_t>(nr + 10)) {
    d.insert(d.end(), {static_cast<std::uint8_t>(nr >> 8), static_cast<std::uint8_t>(nr & 0xFF), 21});
    for (int i = 0; i < 20; ++i) {
      // A fixed start and unsigned arithmetic that wraps at 32 bits give the same bytes on each
      // call. The checks rely on this, as they call SampleData again for comparison.
      x = x * 1103515245u + 12345u;
      // The remainder is 0 to 0x5F, so the bytes are 0x20 to 0x7F and 0x0D occurs only at the end
      // of a pass.
      d.push_back(static_cast<std::uint8_t>(0x20 + (x >> 16) % 0x60));
    }
    d.push_back(0x0D);
  }
  return d;
}

const TTapeBytes& SampleBytes() {
  // Built once and shared by the tests; one that damages the bytes works on a copy.
  static const TTapeBytes bytes = BuildTapeBytes("DAMAGE", SampleData());
  return bytes;
}

std::vector<float> Clean(int rate, double leadIn = 1.0) {
  TModulatorOptions o;
  o.SampleRate = rate;
  o.LeadInSeconds = leadIn;
  return Render(SampleBytes(), o);
}

// The number starts at the fourth character, after "at ", which the dropout test uses to read the
// time.
bool IsTimedMessage(const std::string& s) { return std::regex_search(s, std::regex("^at [0-9]+\\.[0-9]{2} s: .+")); }

// Exactly the data, or a failure that says when and why.
void ExpectExactOrTold(const TDecodeResult& r, const std::string& what) {
  if (r.Ok)
    EXPECT_EQ(r.Record.Data, SampleData()) << what << ": decoded wrongly";
  else
    EXPECT_TRUE(IsTimedMessage(r.Error)) << what << ": " << r.Error;
}

void ExpectExact(const TDecodeResult& r, const std::string& what) {
  // ASSERT_TRUE leaves only this helper, so the calling test goes on with its next rate or seed.
  ASSERT_TRUE(r.Ok) << what << ": " << r.Error;
  EXPECT_EQ(r.Record.Data, SampleData()) << what;
  EXPECT_EQ(r.Record.Name, "DAMAGE") << what;
}

TEST(TapeDegraded, NoiseDownTo5dBDecodesExactly) {
  for (int rate : {44100, 48000})
    for (unsigned seed : {1u, 2u, 3u}) {
      // A fresh rendering for each seed, as AddNoise changes the samples themselves.
      auto s = Clean(rate);
      AddNoise(s, 5.0, seed);
      ExpectExact(Decode(s, rate), std::to_string(rate) + " Hz, seed " + std::to_string(seed));
    }
}

TEST(TapeDegraded, StrongerNoiseFailsWithAMessageButNeverDecodesWrongly) {
  // Either outcome is accepted at these levels, so a decoder that gets better or worse passes as
  // long as it does not return wrong data.
  for (double snr : {4.0, 2.0, 1.0, 0.0, -3.0})
    for (unsigned seed = 10; seed < 16; ++seed) {
      auto s = Clean(48000);
      AddNoise(s, snr, seed);
      ExpectExactOrTold(Decode(s, 48000), std::to_string(snr) + " dB, seed " + std::to_string(seed));
    }
}

TEST(TapeDegraded, NoiseAtLowSampleRatesNeverDecodesWrongly) {
  for (int rate : {8000, 11025, 22050})
    for (double snr : {20.0, 12.0, 8.0})
      for (unsigned seed : {1u, 2u}) {
        auto s = Clean(rate);
        AddNoise(s, snr, seed);
        ExpectExactOrTold(Decode(s, rate), std::to_string(rate) + " Hz, " + std::to_string(snr) + " dB");
      }
}

TEST(TapeDegraded, SpeedOffByFivePercentEitherWay) {
  // The decoder is still told the nominal rate, so at 1.05 its tones are 5 % too high and a 26 ms
  // byte lasts about 24.8 ms.
  for (int rate : {22050, 48000})
    for (double factor : {0.95, 0.97, 1.03, 1.05})
      ExpectExact(Decode(AtSpeed(Clean(rate), factor), rate),
                  std::to_string(rate) + " Hz at " + std::to_string(factor));
}

TEST(TapeDegraded, InvertedPolarity) {
  for (int rate : {11025, 44100}) {
    auto s = Clean(rate);
    Invert(s);
    ExpectExact(Decode(s, rate), std::to_string(rate) + " Hz inverted");
  }
}

TEST(TapeDegraded, HumAndDcOffset) {
  auto s = Clean(44100);
  AddHum(s, 44100, 0.3);
  AddHum(s, 44100, 0.1, 150.0);
  AddOffset(s, 0.1f);
  ExpectExact(Decode(s, 44100), "hum");
}

TEST(TapeDegraded, GainRampsOf26dB) {
  // 1.0 to 0.05 is a factor of 20, or 26 dB. The noise is added after the ramp and stays level, so
  // of its 30 dB only about 4 are left at the quietest point.
  for (auto [from, to] : {std::pair{1.0, 0.05}, std::pair{0.05, 1.0}}) {
    auto s = Clean(48000);
    GainRamp(s, from, to);
    AddNoise(s, 30.0, 7);  // against the loud end
    ExpectExact(Decode(s, 48000), "ramp from " + std::to_string(from));
  }
}

TEST(TapeDegraded, QuietRecordingAt8BitLevels) {
  auto s = Clean(22050);
  // Rounding comes after scaling, so an error of up to half a step stays in the samples, as in a
  // quiet recording stored with 8 bits.
  for (float& v : s) v = std::round(v * 0.05f * 127.0f) / 127.0f;  // peaks of 5 steps
  ExpectExact(Decode(s, 22050), "quiet");
}

TEST(TapeDegraded, DropoutInTheBodyIsToldWithItsTime) {
  // The body starts at 1.32 s, after 1 s of lead-in and ten header bytes of 32 ms, so all three
  // times fall inside it. The shortest gap, 4 ms, is only part of a 26 ms byte.
  for (double at : {1.6, 5.0, 9.0}) {
    for (double length : {0.004, 0.05, 0.5}) {
      auto s = Clean(48000);
      Dropout(s, 48000, at, length);
      const TDecodeResult r = Decode(s, 48000);
      ASSERT_FALSE(r.Ok) << at << " s, " << length << " s";
      ASSERT_TRUE(IsTimedMessage(r.Error)) << r.Error;
      // stod stops at the blank after the number, so the rest of the message does not matter.
      const double told = std::stod(r.Error.substr(3));
      EXPECT_NEAR(told, at, 0.2) << r.Error;
    }
  }
}

TEST(TapeDegraded, DropoutWithNoiseNeverDecodesWrongly) {
  for (unsigned seed = 0; seed < 6; ++seed) {
    auto s = Clean(44100);
    // 30 ms is longer than one body byte, so data is surely lost. The noise comes afterwards and
    // fills the gap, which is then not exact silence.
    Dropout(s, 44100, 3.0 + seed, 0.03);
    AddNoise(s, 15.0, seed);
    const TDecodeResult r = Decode(s, 44100);
    EXPECT_FALSE(r.Ok) << seed;
    EXPECT_TRUE(IsTimedMessage(r.Error)) << r.Error;
  }
}

TEST(TapeDegraded, CutShortRecordingSaysWhereItEnds) {
  auto s = Clean(48000);
  // (6.0 - 1.32) / 0.026 = 180 body bytes fit before the cut. The first block ends with its
  // checksum at byte 120, so the message must name block 2.
  s.resize(static_cast<std::size_t>(48000 * 6.0));
  const TDecodeResult r = Decode(s, 48000);
  ASSERT_FALSE(r.Ok);
  EXPECT_TRUE(
      std::regex_search(r.Error, std::regex("^at (5\\.9|6\\.0)[0-9] s: the recording ends in block 2 before its end "
                                            "mark \\([0-9]+ bytes read\\)$")))
      << r.Error;
}

TEST(TapeDegraded, SilenceAndNoiseAloneAreNoRecording) {
  std::vector<float> silence(48000 * 3, 0.0f);
  // With nothing found, the time told is the length of the recording: 3 s.
  EXPECT_EQ(Decode(silence, 48000).Error, "at 3.00 s: no recording found");
  AddNoise(silence, 0.0, 3);
  const TDecodeResult r = Decode(silence, 48000);
  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(IsTimedMessage(r.Error)) << r.Error;
}

TEST(TapeDegraded, SilenceBeforeTheLeadInAndNoiseAfterTheEnd) {
  auto s = Clean(48000);
  std::vector<float> padded(48000 * 2, 0.0f);
  padded.insert(padded.end(), s.begin(), s.end());
  padded.resize(padded.size() + 48000 * 2, 0.0f);
  // Added after the padding, so the stretches before and after the signal hold noise too.
  AddNoise(padded, 25.0, 4);
  const TDecodeResult r = Decode(padded, 48000);
  ExpectExact(r, "padded");
  // 2 s of padding, 1 s of lead-in and ten header bytes of 32 ms: 3.32 s. Times thus count from
  // the start of the recording, not from where the signal begins.
  EXPECT_NEAR(r.Record.Times.front(), 2.0 + 1.0 + 10 * 0.032, 0.005);
}

TEST(TapeDegraded, TheLouderChannelOrTheChosenOne) {
  auto signal = Clean(44100);
  std::vector<float> quiet(signal.size(), 0.0f);
  AddNoise(quiet, 20.0, 5);
  // 20 dB below the tone, then a tenth of that: this channel holds only noise, 40 dB down.
  for (float& v : quiet) v *= 0.1f;
  const auto right = Interleave(quiet, signal);
  TDecodeResult r = Decode(right, 44100, 2);
  ExpectExact(r, "louder right");
  EXPECT_EQ(r.Channel, 1);
  r = Decode(Interleave(signal, quiet), 44100, 2);
  ExpectExact(r, "louder left");
  EXPECT_EQ(r.Channel, 0);
  // The channel asked for holds no signal, so decoding must fail and not turn to the other one.
  r = Decode(right, 44100, 2, 0);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Channel, 0);
}

TEST(TapeDegraded, PieceSizeDoesNotMatter) {
  const auto s = Clean(22050, 0.5);
  // One frame per call puts a cut at every possible place, so state that was not carried from one
  // Feed to the next would show.
  const TDecodeResult one = Decode(s, 22050, 1, std::nullopt, 1);
  const TDecodeResult big = Decode(s, 22050, 1, std::nullopt, 65536);
  ExpectExact(one, "piece 1");
  ExpectExact(big, "piece 65536");
  // Compared for equality, without a tolerance: the times may not depend on the cuts either.
  EXPECT_EQ(one.Record.Times, big.Record.Times);
}

TEST(TapeDegraded, AFlippedBitInTheSoundIsCaughtByItsBlockChecksum) {
  TTapeBytes bad = SampleBytes();
  // Body[120] keeps the checksum made for the undamaged block, so the two no longer agree.
  bad.Body[119] ^= 0x02;  // the last byte of the first block
  // The sample rate stays at its default, which has to be the 48000 given to Decode, or the time
  // expected below would be off.
  TModulatorOptions o;
  o.LeadInSeconds = 1.0;
  const TDecodeResult r = Decode(Render(bad, o), 48000);
  ASSERT_FALSE(r.Ok);
  // The block checksum is body byte 120: 1 s of lead-in, 10 header bytes of
  // 32 ms, 120 body bytes of 26 ms.
  char expected[60];
  // 1.0 + 0.32 + 3.12 gives 4.44 s. The first value in the message is the checksum read from the
  // tape; the comparison ends before the computed one.
  std::snprintf(expected, sizeof expected, "at %.2f s: block checksum %02X, expected", 1.0 + 0.32 + 120 * 0.026,
                bad.Body[120]);
  EXPECT_EQ(r.Error.substr(0, std::strlen(expected)), expected);
}

TEST(TapeDegraded, HighSampleRatesAndFirstRomFraming) {
  for (int rate : {88200, 96000}) {
    TModulatorOptions o;
    o.SampleRate = rate;
    o.Framing = TTapeFraming::FirstRom;
    // The decoder is not told the framing; it has to find it from the signal and report it.
    const TDecodeResult r = Decode(Render(SampleBytes(), o), rate);
    ExpectExact(r, std::to_string(rate));
    EXPECT_EQ(r.Framing, TSeenFraming::FirstRom);
  }
}

}  // namespace
