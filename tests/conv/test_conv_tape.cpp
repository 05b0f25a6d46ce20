// kobalin-conv's cassette commands as the real program: a program file to a
// sound file and back, refusals that write nothing, and play and record
// through the null and file plugins of a private ALSA configuration.
#include <fcntl.h>

#include <cstdlib>

#include "model/program_file.h"
#include "runconv.h"

namespace {

using conv::test::ReadFile;
using conv::test::WriteFile;

// The tests share hello.sbs, a program of two lines imported from text, as the reference: what
// comes back from a sound file or a sound device is compared with it byte for byte. A tape name
// that is not given is taken from the file's name, hence HELLO in the expected output.
class ConvTape : public conv::test::ConvTest {
 protected:
  void SetUp() override {
    ConvTest::SetUp();
    WriteFile(P("hello.asc"), "10 print \"HI\"\n20 goto 10\n");
    ASSERT_EQ(Run({"import", P("hello.asc"), P("hello.sbs")}).Status, 0);
  }
};

TEST_F(ConvTape, WriteThenReadGivesTheSameProgram) {
  // printed is the output up to the path, which is appended when it is compared. The second row
  // changes everything at once: a name given in small letters and stored in capitals, the other
  // framing, rate, lead-in and sample size.
  const struct {
    std::vector<std::string> options;
    const char* file;
    const char* printed;
  } cases[] = {
      {{}, "a.wav", "name: HELLO\nframing: standard\nwrote 2.9 s at 48000 Hz, 16 bit, to "},
      {{"--name", "hi 2", "--first-rom", "--rate", "11025", "--lead-in", "0.5", "--8bit"},
       "b.wav",
       "name: HI 2\nframing: first PC-1401 ROM\nwrote 1.3 s at 11025 Hz, 8 bit, to "},
      {{"--rate", "22050"}, "c.flac", "name: HELLO\nframing: standard\nwrote 2.9 s at 22050 Hz, 16 bit, to "},
      {{}, "d.ogg", "name: HELLO\nframing: standard\nwrote 2.9 s at 48000 Hz, 16 bit, to "},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"tape-write", P("hello.sbs"), P(c.file)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto r = Run(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, c.printed + P(c.file) + "\n");
    // tape-read gets no option for framing, rate or sample size, so it must find all of them in
    // the recording itself.
    r = Run({"tape-read", P(c.file), P("back.sbs")});
    ASSERT_EQ(r.Status, 0) << c.file << ": " << r.Err;
    // The expected name and framing are worked out from the row: only b.wav is written with --name
    // and --first-rom.
    const std::string name = c.options.empty() || c.options[0] != "--name" ? "HELLO" : "HI 2";
    const std::string framing = c.file[0] == 'b' ? "first PC-1401 ROM" : "standard";
    EXPECT_EQ(r.Out, "name: " + name + "\nframing: " + framing +
                         "\nread 18 bytes: 2 lines in 1 merge areas, written to " + P("back.sbs") + "\n");
    EXPECT_EQ(ReadFile(P("back.sbs")), ReadFile(P("hello.sbs"))) << c.file;
  }
}

TEST_F(ConvTape, ReadTakesAChannelAndABase) {
  ASSERT_EQ(Run({"tape-write", P("hello.sbs"), P("a.wav")}).Status, 0);
  // The base is read as hexadecimal and info prints it in decimal: C000 is 49152.
  auto r = Run({"tape-read", P("a.wav"), P("b.sbs"), "--base", "C000"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(Run({"info", P("b.sbs")}).Out.substr(0, 12), "base: 49152\n");
  // The recording was written with one channel, so asking for the right one must fail before c.sbs
  // is created.
  r = Run({"tape-read", P("a.wav"), P("c.sbs"), "--channel", "right"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "kobalin-conv: " + P("a.wav") + " has only one channel\n");
  EXPECT_FALSE(Exists("c.sbs"));
}

TEST_F(ConvTape, RefusalsWriteNothing) {
  // A text without any line still imports with status 0, which gives a valid program file that has
  // nothing to record.
  WriteFile(P("empty.asc"), "\n");
  ASSERT_EQ(Run({"import", P("empty.asc"), P("empty.sbs")}).Status, 0);
  WriteFile(P("noise.wav"), "not a sound file");
  // The output of the two tape-read cases exists beforehand, so the final comparison shows that a
  // failed read leaves an older file as it was.
  WriteFile(P("old.sbs"), "old");
  // Status 2 stands for a refused command line, such as a rate or channel name that is not
  // accepted, and 1 for a command that failed on its data. An empty err means that the wording is
  // not checked.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"tape-write", P("empty.sbs"), P("x.wav")},
       1,
       "kobalin-conv: " + P("empty.sbs") + ": the program holds no line, so there is nothing to record\n"},
      {{"tape-write", P("hello.sbs"), P("x.wav"), "--name", "TOOLONGNAME"},
       1,
       "kobalin-conv: " + P("hello.sbs") + ": a tape name has at most 7 characters\n"},
      {{"tape-write", P("hello.sbs"), P("x.wav"), "--rate", "4000"}, 2, ""},
      {{"tape-write", P("hello.sbs"), P("x.wav"), "--lead-in", "0.1"}, 2, ""},
      {{"tape-write", P("hello.sbs"), P("x.mp3")},
       1,
       "kobalin-conv: cannot tell the sound file type of " + P("x.mp3") + " (use .wav, .flac or .ogg)\n"},
      {{"tape-read", P("noise.wav"), P("old.sbs")}, 1, ""},
      {{"tape-read", P("hello.sbs"), P("old.sbs"), "--channel", "middle"}, 2, ""},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.args);
    EXPECT_EQ(r.Status, c.status) << c.args[0] << " " << r.Err;
    if (!c.err.empty()) {
      EXPECT_EQ(r.Err, c.err);
    }
    EXPECT_TRUE(r.Out.empty()) << r.Out;
  }
  EXPECT_FALSE(Exists("x.wav"));
  EXPECT_FALSE(Exists("x.mp3"));
  EXPECT_EQ(ReadFile(P("old.sbs")), "old");
}

TEST_F(ConvTape, ADamagedRecordingIsRefusedWithTheTimeOfTheFault) {
  ASSERT_EQ(Run({"tape-write", P("hello.sbs"), P("a.wav"), "--8bit"}).Status, 0);
  std::string wav = ReadFile(P("a.wav"));
  // 8-bit samples from byte 44 on: silence one bit time in the middle of the body.
  const std::size_t at = 44 + static_cast<std::size_t>(2.5 * 48000);
  // Samples of 8-bit WAV are unsigned, so silence is 0x80; zero would be full negative swing. The
  // 96 samples last 2 ms.
  for (std::size_t i = at; i < at + 96; ++i) wav[i] = static_cast<char>(0x80);
  WriteFile(P("a.wav"), wav);
  const auto r = Run({"tape-read", P("a.wav"), P("out.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "kobalin-conv: " + P("a.wav") + ": at 2.50 s: the signal is lost (dropout)\n");
  EXPECT_FALSE(Exists("out.sbs"));
}

TEST_F(ConvTape, EmptyMergeAreasAreLeftOutWithANotice) {
  // Two separators in a row make area 2 of three empty. tape-write leaves it out and still
  // succeeds.
  WriteFile(P("m.asc"),
            "10 a\n    ************************* Neuer MERGE-Bereich *************************\n"
            "    ************************* Neuer MERGE-Bereich *************************\n20 b\n");
  ASSERT_EQ(Run({"import", P("m.asc"), P("m.sbs")}).Status, 0);
  const auto r = Run({"tape-write", P("m.sbs"), P("m.wav")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "kobalin-conv: " + P("m.sbs") +
                       ": merge area 2 is empty and was left out: an empty merge area would end the recording\n");
  ASSERT_EQ(Run({"tape-read", P("m.wav"), P("back.sbs")}).Status, 0);
  EXPECT_EQ(Run({"info", P("back.sbs")}).Out, "base: 33280\nbytes: 13\nrows: 3\nmerges: 2\nnot editable: 0\n");
}

TEST_F(ConvTape, PlayAndRecordThroughAlsa) {
  ASSERT_EQ(Run({"tape-write", P("hello.sbs"), P("rec.wav"), "--lead-in", "1"}).Status, 0);
  // The input plugin reads raw 16-bit stereo: the recording on the left.
  const std::string wav = ReadFile(P("rec.wav"));
  std::string raw;
  // Each 16-bit sample is followed by two zero bytes, so that the recording lies on the left
  // channel and the right one is silent. The header is skipped because the plugin is told the
  // format is raw.
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) raw += wav.substr(i, 2) + std::string(2, '\0');
  // One second of silence follows the recording: 48000 frames of 4 bytes.
  raw += std::string(48000 * 4, '\0');
  WriteFile(P("in.raw"), raw);
  // ALSA_CONFIG_PATH puts this file in place of the system's configuration, so the test needs no
  // sound card. Both devices have null as slave: out copies what is played to played.wav, and in
  // hands the recorder the bytes of in.raw. The variable has to be set before the runs, which
  // inherit it.
  WriteFile(P("asound.conf"),
            "pcm.null { type null }\n"
            "pcm.out { type file slave.pcm \"null\" file \"" +
                P("played.wav") +
                "\" format \"wav\" }\n"
                "pcm.in { type file slave.pcm \"null\" file \"/dev/null\" infile \"" +
                P("in.raw") + "\" format \"raw\" }\n");
  ::setenv("ALSA_CONFIG_PATH", P("asound.conf").c_str(), 1);
  auto r = Run({"tape-play", P("hello.sbs"), "--device", "out", "--name", "PLAYED"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "name: PLAYED\nframing: standard\nplayed 2.9 s on out\n");
  // What was played is decoded again, so the comparison covers the samples that reached the device
  // and not just the printed summary.
  r = Run({"tape-read", P("played.wav"), P("played.sbs")});
  EXPECT_EQ(r.Out.substr(0, 13), "name: PLAYED\n");
  EXPECT_EQ(ReadFile(P("played.sbs")), ReadFile(P("hello.sbs")));

  r = Run({"tape-record", P("recorded.sbs"), "--device", "in"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "name: HELLO\nframing: standard\nread 18 bytes: 2 lines in 1 merge areas, written to " +
                       P("recorded.sbs") + "\n");
  EXPECT_EQ(ReadFile(P("recorded.sbs")), ReadFile(P("hello.sbs")));

  r = Run({"tape-play", P("hello.sbs"), "--device", "nosuch"});
  EXPECT_EQ(r.Status, 1);
  // rfind from position 0 tests for a prefix. The reason after the colon is not compared.
  EXPECT_EQ(r.Err.rfind("kobalin-conv: cannot open the sound device nosuch: ", 0), 0u) << r.Err;
  ::unsetenv("ALSA_CONFIG_PATH");
}

}  // namespace
