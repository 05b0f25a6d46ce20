// Playing and recording for real through ALSA, on the null and file
// plugins of a private configuration: what is played lands in a WAV file
// that decodes, and a WAV fed to the input records as the program.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdlib>
#include <fstream>

#include "signal_helpers.h"
#include "support/temp_dir.h"
#include "tape/live_sound.h"
#include "tape/sound_file.h"
#include "tape/tape_bytes.h"

using namespace tape;
using namespace tape::test;

namespace {

// Plays and records a short tape program on sound devices that exist only in a temporary ALSA
// configuration, and checks outcomes, error texts and progress reports. The fixture points ALSA at
// that configuration before a test opens a device. On playing, samples go from the modulator into
// a WAV file, which the file decoder then reads back. On recording, FeedInput has to write the raw
// input before RecordTape opens it. In both directions a progress callback steers the run, and
// returning false cancels it.
const std::vector<std::uint8_t> Data{0x00, 0x0A, 0x06, 0xDE, 0x22, 0x48, 0x49, 0x22, 0x0D};

// A private ALSA configuration: "null", a player that writes a WAV file, and
// an input that reads raw 16-bit stereo from a file.
class LiveSound : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary stream closes at the end of this statement, so the configuration is complete
    // on disk before ALSA is pointed at it.
    std::ofstream(dir_.File("asound.conf"))
        << "pcm.null { type null }\n"
        << "pcm.tapeout { type file slave.pcm \"null\" file \"" << dir_.File("played.wav") << "\" format \"wav\" }\n"
        << "pcm.tapein { type file slave.pcm \"null\" file \"/dev/null\" infile \"" << dir_.File("input.raw")
        << "\" format \"raw\" }\n";
    ::setenv("ALSA_CONFIG_PATH", dir_.File("asound.conf").c_str(), 1);
  }
  // The variable belongs to the whole process; left set, it would name a file in a directory that
  // goes away with the fixture.
  void TearDown() override { ::unsetenv("ALSA_CONFIG_PATH"); }

  // The input file: left silent, right the recording, padded with silence.
  void FeedInput(const std::vector<float>& right, double padSeconds = 1.0) {
    std::vector<float> mono(static_cast<std::size_t>(padSeconds * 48000), 0.0f);
    mono.insert(mono.end(), right.begin(), right.end());
    mono.resize(mono.size() + static_cast<std::size_t>(padSeconds * 48000), 0.0f);
    std::ofstream out(dir_.File("input.raw"), std::ios::binary);
    for (const float v : mono) {
      // Raw input has no header, so each frame must be exactly two 16-bit values, left then right.
      // Scaling by 32767 keeps samples from -1 to 1 inside the 16-bit range.
      const std::int16_t frame[2] = {0, static_cast<std::int16_t>(std::lround(v * 32767.0f))};
      out.write(reinterpret_cast<const char*>(frame), sizeof frame);
    }
  }

  lnktest::TTempDir dir_;
  TTapeBytes bytes_ = BuildTapeBytes("LIVE", Data);
};

TEST_F(LiveSound, PlayingWritesTheRecordingAndReportsProgress) {
  TModulatorOptions o;
  o.LeadInSeconds = 1.0;
  TTapeModulator mod(bytes_, o);
  std::vector<double> seen;
  const TPlayOutcome out = PlayTape("tapeout", mod, [&](const TLiveProgress& p) {
    seen.push_back(p.Seconds);
    EXPECT_NEAR(p.TotalSeconds, static_cast<double>(mod.TotalSamples()) / 48000.0, 1e-9);
    return true;
  });
  ASSERT_EQ(out.End, TLiveEnd::Finished) << out.Error;
  // Besides asking for regular reports, this guards seen.back() below against an empty vector.
  ASSERT_GE(seen.size(), 10u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_NEAR(seen.back(), static_cast<double>(mod.TotalSamples()) / 48000.0, 1e-9);
  std::string why;
  const auto r = DecodeSoundFile(dir_.File("played.wav"), std::nullopt, &why);
  ASSERT_TRUE(r) << why;
  ASSERT_TRUE(r->Ok) << r->Error;
  EXPECT_EQ(r->Record.Name, "LIVE");
  EXPECT_EQ(r->Record.Data, Data);
}

TEST_F(LiveSound, PlayingCanBeCancelled) {
  TTapeModulator mod(bytes_, TModulatorOptions{});
  int calls = 0;
  // Calls 1 and 2 return true and call 3 returns false, so a count of exactly 3 also shows that no
  // report follows the cancel.
  const TPlayOutcome out = PlayTape("tapeout", mod, [&](const TLiveProgress&) { return ++calls < 3; });
  EXPECT_EQ(out.End, TLiveEnd::Cancelled);
  EXPECT_EQ(calls, 3);
  EXPECT_LT(mod.RenderedSamples(), mod.TotalSamples());
}

TEST_F(LiveSound, AnUnknownDeviceIsTold) {
  TTapeModulator mod(bytes_, TModulatorOptions{});
  const TPlayOutcome out = PlayTape("nosuchdevice", mod, nullptr);
  EXPECT_EQ(out.End, TLiveEnd::Failed);
  // rfind with position 0 is a prefix test: the fixed part of the message must match, while the
  // reason after it may vary.
  EXPECT_EQ(out.Error.rfind("cannot open the sound device nosuchdevice: ", 0), 0u) << out.Error;
  TRecordOptions ro;
  ro.Device = "nosuchdevice";
  const TRecordOutcome rec = RecordTape(ro, nullptr);
  EXPECT_EQ(rec.End, TLiveEnd::Failed);
  EXPECT_EQ(rec.Error.rfind("cannot open the sound input nosuchdevice: ", 0), 0u) << rec.Error;
}

TEST_F(LiveSound, RecordingStopsByItselfAtTheEndOfTheTransmission) {
  TModulatorOptions o;
  o.LeadInSeconds = 1.0;
  // With 3 s of silence on each side and a 1 s lead-in, the data starts at 4 s and takes about
  // 0.64 s, while the input runs on past 7 s. The time limit at the end of the test relies on
  // these numbers.
  FeedInput(Render(bytes_, o), 3.0);
  TRecordOptions ro;
  ro.Device = "tapein";
  bool leadIn = false;
  std::size_t bytes = 0;
  double last = 0;
  const TRecordOutcome out = RecordTape(ro, [&](const TLiveProgress& p) {
    // One report with the flag set is enough, so it is kept even if a later report has it cleared.
    leadIn = leadIn || p.LeadInFound;
    bytes = std::max(bytes, p.Bytes);
    last = p.Seconds;
    return true;
  });
  ASSERT_EQ(out.End, TLiveEnd::Finished) << out.Error;
  EXPECT_EQ(out.Result.Record.Name, "LIVE");
  EXPECT_EQ(out.Result.Record.Data, Data);
  // FeedInput puts the signal on the right, which is channel 1; the left holds zeros.
  EXPECT_EQ(out.Result.Channel, 1);
  EXPECT_TRUE(leadIn);
  EXPECT_GT(bytes, 10u);
  // It stopped at the end of the recording, not after the silence behind it.
  EXPECT_LT(last, 3.0 + 1.0 + 0.8);
}

TEST_F(LiveSound, RecordingStopsOnSilence) {
  TRecordOptions ro;
  ro.Device = "null";
  // The message gives whole seconds, so 1.5 shows up as 2.
  ro.SilenceTimeout = 1.5;
  const TRecordOutcome out = RecordTape(ro, nullptr);
  EXPECT_EQ(out.End, TLiveEnd::Failed);
  EXPECT_EQ(out.Error, "nothing was received for 2 s");
}

TEST_F(LiveSound, RecordingCanBeCancelled) {
  TRecordOptions ro;
  ro.Device = "null";
  int calls = 0;
  const TRecordOutcome out = RecordTape(ro, [&](const TLiveProgress& p) {
    EXPECT_FALSE(p.LeadInFound);
    return ++calls < 5;
  });
  EXPECT_EQ(out.End, TLiveEnd::Cancelled);
  EXPECT_EQ(calls, 5);
}

TEST_F(LiveSound, ADamagedRecordingIsToldWithItsTime) {
  TModulatorOptions o;
  o.LeadInSeconds = 1.0;
  auto s = Render(bytes_, o);
  // The dropout at 1.4 s lies behind the 1 s lead-in, within the data. FeedInput puts 1 s of
  // silence in front, hence the 2.40 s in the message.
  Dropout(s, 48000, 1.4, 0.01);
  FeedInput(s);
  TRecordOptions ro;
  ro.Device = "tapein";
  const TRecordOutcome out = RecordTape(ro, nullptr);
  EXPECT_EQ(out.End, TLiveEnd::Failed);
  EXPECT_EQ(out.Error, "at 2.40 s: the signal is lost (dropout)");
}

}  // namespace
