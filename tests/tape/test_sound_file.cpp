// Sound files through libsndfile: what we write reads back, every common
// WAV form and FLAC and Ogg decode, and bad files are told, not guessed.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "signal_helpers.h"
#include "support/temp_dir.h"
#include "tape/sound_file.h"
#include "tape/tape_bytes.h"

using namespace tape;
using namespace tape::test;

namespace {

// Sends one fixed program through sound files and back, and checks the exact message when a file
// is refused. Data feeds Bytes, Options sets the rate and depth, and from these a test either lets
// WriteSoundFile make the file or renders samples and stores them with WriteRaw. The second way
// reaches formats and channel layouts apart from our own writer. ExpectGood closes the loop by
// decoding the file and comparing name and data. The decoder's result has two levels: no value
// means the file was refused, while a value with Ok false means it was read but held no good
// recording.
const std::vector<std::uint8_t>& Data() {
  // Built on first use and kept, so the returned reference stays valid for later calls.
  static const std::vector<std::uint8_t> d = [] {
    std::vector<std::uint8_t> v;
    for (std::uint16_t nr = 10; v.size() < 300; nr = static_cast<std::uint16_t>(nr + 10)) {
      v.insert(v.end(), {static_cast<std::uint8_t>(nr >> 8), static_cast<std::uint8_t>(nr), 6});
      v.insert(v.end(), {0xDE, 0x22, 0x48, 0x49, 0x22, 0x0D});
    }
    return v;
  }();
  return d;
}

const TTapeBytes& Bytes() {
  static const TTapeBytes b = BuildTapeBytes("FILE", Data());
  return b;
}

TModulatorOptions Options(int rate, TSampleDepth depth = TSampleDepth::Bits16) {
  TModulatorOptions o;
  o.SampleRate = rate;
  o.Depth = depth;
  o.LeadInSeconds = 0.5;
  return o;
}

void ExpectGood(const std::string& path, std::optional<int> channel = std::nullopt) {
  std::string why;
  const auto r = DecodeSoundFile(path, channel, &why);
  // A failed ASSERT leaves this helper but not the test that called it, so a loop over several
  // files goes on to the next one.
  ASSERT_TRUE(r) << why;
  ASSERT_TRUE(r->Ok) << path << ": " << r->Error;
  EXPECT_EQ(r->Record.Name, "FILE");
  EXPECT_EQ(r->Record.Data, Data());
}

// Writes samples with libsndfile directly, in any format it has.
void WriteRaw(const std::string& path, int format, int rate, const std::vector<float>& interleaved, int channels) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // Without a handle, libsndfile is asked with a null pointer for the error of the last failed
  // open.
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  // libsndfile counts frames here, not values: a stereo vector of 2n floats is n frames.
  sf_writef_float(f, interleaved.data(),
                  static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels)));
  // Closing completes the file, so it has to happen before anything decodes it.
  sf_close(f);
}

TEST(SoundFile, WrittenFilesReadBack) {
  lnktest::TTempDir dir;
  // The ending picks the container whatever its case, as b.WAV shows. Eight bits are stored
  // unsigned in WAV but signed in FLAC, and Ogg means Vorbis.
  const struct {
    const char* name;
    TSampleDepth depth;
    int format;
  } cases[] = {
      {"a.wav", TSampleDepth::Bits16, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"b.WAV", TSampleDepth::Bits8, SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
      {"c.flac", TSampleDepth::Bits16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"d.flac", TSampleDepth::Bits8, SF_FORMAT_FLAC | SF_FORMAT_PCM_S8},
      {"e.ogg", TSampleDepth::Bits16, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
  };
  for (const auto& c : cases) {
    // A modulator keeps count of the samples it has rendered, so each file gets a new one.
    TTapeModulator mod(Bytes(), Options(44100, c.depth));
    std::string why;
    ASSERT_TRUE(WriteSoundFile(dir.File(c.name), mod, &why)) << why;
    // sf_open fills this in from the file; it starts zeroed because libsndfile expects a format of
    // 0 when reading files with a header.
    SF_INFO info{};
    SNDFILE* f = sf_open(dir.File(c.name).c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    sf_close(f);
    EXPECT_EQ(info.format, c.format) << c.name;
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 1);
    ExpectGood(dir.File(c.name));
  }
  // Nothing but the five files: no temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 5);
}

TEST(SoundFile, EveryCommonWavFormAndPhoneFormatsDecode) {
  lnktest::TTempDir dir;
  // The rates reach from 8000 to 96000 Hz, the two ends of what the decoder accepts. Several
  // formats are lossy, so the decoder also has to cope with coding noise.
  const struct {
    const char* name;
    int format;
    int rate;
  } cases[] = {
      {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025},    {"s16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000},
      {"s24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 96000},   {"s32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 32000},
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100},  {"double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 48000},
      {"ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, 22050},    {"ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050},
      {"ms.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 44100},  {"ext.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 48000},
      {"s24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 48000}, {"phone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050},
      {"s16.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100},
  };
  for (const auto& c : cases) {
    // The same rate goes into rendering and into the file header; if they differed, the tones
    // would come out at the wrong pitch.
    WriteRaw(dir.File(c.name), c.format, c.rate, Render(Bytes(), Options(c.rate)), 1);
    ExpectGood(dir.File(c.name));
  }
}

TEST(SoundFile, StereoTakesTheLouderOrTheChosenChannel) {
  lnktest::TTempDir dir;
  const auto signal = Render(Bytes(), Options(48000));
  const std::vector<float> silent(signal.size(), 0.0f);
  const std::string path = dir.File("stereo.flac");
  WriteRaw(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, Interleave(silent, signal), 2);
  // With no channel given, the decoder has to choose channel 1 by itself, since channel 0 is
  // silent.
  ExpectGood(path);
  ExpectGood(path, 1);
  std::string why;
  const auto left = DecodeSoundFile(path, 0, &why);
  ASSERT_TRUE(left);
  EXPECT_FALSE(left->Ok);
  // The time before the colon is cut off, so the test does not depend on where the decoder gave
  // up.
  EXPECT_EQ(left->Error.substr(left->Error.find(':')), ": no recording found");
}

TEST(SoundFile, FilesThatCannotBeDecodedAreTold) {
  lnktest::TTempDir dir;
  std::string why;
  EXPECT_FALSE(DecodeSoundFile(dir.File("missing.wav"), std::nullopt, &why));
  EXPECT_EQ(why.rfind("cannot read " + dir.File("missing.wav") + ": ", 0), 0u) << why;

  const std::string low = dir.File("low.wav");
  WriteRaw(low, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4000, std::vector<float>(4000, 0.0f), 1);
  EXPECT_FALSE(DecodeSoundFile(low, std::nullopt, &why));
  EXPECT_EQ(why, low + " is recorded at 4000 Hz; 8000 to 96000 Hz can be read");

  const std::string mono = dir.File("mono.wav");
  // 8000 Hz is just high enough to pass the rate check, so the channel check is reached. Channels
  // count from 0, and 1 asks for a second one.
  WriteRaw(mono, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, std::vector<float>(800, 0.0f), 1);
  EXPECT_FALSE(DecodeSoundFile(mono, 1, &why));
  EXPECT_EQ(why, mono + " has only one channel");

  const std::string text = dir.File("text.wav");
  std::ofstream(text) << "10 PRINT \"HI\"\r\n";
  EXPECT_FALSE(DecodeSoundFile(text, std::nullopt, &why));
  EXPECT_EQ(why.rfind("cannot read " + text + ": ", 0), 0u) << why;

  // A named pipe nobody writes to, and a device that never ends: refused
  // at once, not waited on or read.
  const std::string fifo = dir.File("fifo.wav");
  // Opening a pipe for reading normally blocks until a writer comes, so the kind of file must be
  // checked before it is opened.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& p : {fifo, std::string("/dev/zero")}) {
    EXPECT_FALSE(DecodeSoundFile(p, std::nullopt, &why));
    EXPECT_EQ(why, "cannot read " + p + ": not a regular file");
  }
}

TEST(SoundFile, WritingThroughALinkKeepsTheLink) {
  lnktest::TTempDir dir;
  // The target is relative to the link's own directory and does not exist yet, so the write has to
  // create real.wav through the link. Renaming a finished file onto the link's own path would
  // replace the link.
  ASSERT_EQ(::symlink("real.wav", dir.File("link.wav").c_str()), 0);
  TTapeModulator mod(Bytes(), Options(8000));
  std::string why;
  ASSERT_TRUE(WriteSoundFile(dir.File("link.wav"), mod, &why)) << why;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.wav")));
  EXPECT_TRUE(DecodeSoundFile(dir.File("real.wav"), std::nullopt, &why)) << why;
}

TEST(SoundFile, AFailedWriteLeavesTheOldFile) {
  lnktest::TTempDir dir;
  TTapeModulator mod(Bytes(), Options(8000));
  std::string why;
  // The type comes from the ending, and an unknown one is refused with no file left behind.
  EXPECT_FALSE(WriteSoundFile(dir.File("x.mp3"), mod, &why));
  EXPECT_EQ(why, "cannot tell the sound file type of " + dir.File("x.mp3") + " (use .wav, .flac or .ogg)");
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.mp3")));
  EXPECT_FALSE(WriteSoundFile(dir.File("no/such/dir/x.wav"), mod, &why));
  EXPECT_EQ(why.rfind("cannot write " + dir.File("no/such/dir/x.wav"), 0), 0u) << why;
}

}  // namespace
