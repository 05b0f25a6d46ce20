// The cassette commands of the application on the headless screen: a
// program saved as a sound file loads into a new window as a download does,
// refusals and bad recordings are told, and playing and recording run
// through the null and file plugins of a private ALSA configuration, with
// Esc cancelling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "support/app_programs.h"
#include "tape/sound_file.h"
#include "tv/objects/data_record.h"
#include "tv/views/desktop.h"
#include "ui/app/tape_progress.h"
#include "ui/controls/app_commands.h"

namespace {

using namespace uictl;

// Drives the cassette commands through messages to the application, with the file and name dialogs
// answered from the script. Answers are planted before a command is sent, because the dialogs run
// inside it. Results are read back from the active window, from the message boxes in host, or by
// decoding the written sound file.
class Tape : public uitest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
  }
  // The variable belongs to the whole process, so it is removed here, or later tests would open
  // their devices through a configuration in this test's directory.
  void TearDown() override {
    ::unsetenv("ALSA_CONFIG_PATH");
    AppTest::TearDown();
  }
  void Choose(const std::string& name) { Script().FileAnswers.push_back({tv::cmOK, name}); }
  // Answers the name dialog with name and framing, and records what it
  // proposed.
  void NameAnswer(const std::string& name, bool firstRom = false) {
    // The lambda outlives this call and so captures name and firstRom by value. The record is a
    // length byte, the characters from offset 1 and the framing word at offset 8, so a name may
    // have at most 7 bytes. The proposal is read before it is overwritten.
    Script().Dialogs = [=, this](std::string_view key, void* rec) -> std::uint16_t {
      if (key != "TapeNameDlg") return tv::cmCancel;
      auto* b = static_cast<std::uint8_t*>(rec);
      proposed_ = std::string(reinterpret_cast<const char*>(b + 1), b[0]);
      b[0] = static_cast<std::uint8_t>(name.size());
      std::memcpy(b + 1, name.data(), name.size());
      tv::PutRecWord(b + 8, firstRom ? 1 : 0);
      return tv::cmOK;
    };
  }
  void Command(std::uint16_t c) { tv::Message(app.get(), tv::evCommand, c, nullptr); }
  // Has to run before the first sound device is opened. Of its devices, "out" writes the played
  // samples to played.wav, "in" delivers the contents of in.raw, and "null" delivers silence.
  void PrivateAlsa() {
    std::ofstream(Dir() + "/asound.conf")
        << "pcm.null { type null }\n"
        << "pcm.out { type file slave.pcm \"null\" file \"" << Dir() << "/played.wav\" format \"wav\" }\n"
        << "pcm.in { type file slave.pcm \"null\" file \"/dev/null\" infile \"" << Dir() << "/in.raw\" format "
        << "\"raw\" }\n";
    ::setenv("ALSA_CONFIG_PATH", (Dir() + "/asound.conf").c_str(), 1);
  }
  ui::TBasicEdit* ProgramWindow() {
    ui::TBasicEdit* e = NewWindow();
    Fill(*e, {{"10 PRINT \"HI\"", "20 GOTO 10"}, {"5 END"}});
    // The proposals are derived from this name: HELLO.WAV for the file and HELLO for the tape.
    e->Name = "HELLO.SBS";
    return e;
  }
  int Windows() const {
    int n = 0;
    app->DeskTop->ForEach([&](tv::TView* v) { n += dynamic_cast<ui::TBasicWindow*>(v) != nullptr; });
    return n;
  }

  std::string proposed_;
};

TEST_F(Tape, SavedSoundLoadsIntoANewModifiedWindow) {
  ui::TBasicEdit* e = ProgramWindow();
  Choose("HELLO.WAV");
  NameAnswer("hello", true);
  Command(ui::cmTapeSave);
  EXPECT_EQ(host->FileProposals.back(), "HELLO.WAV");
  EXPECT_EQ(proposed_, "HELLO");
  EXPECT_FALSE(e->Modified);  // as an upload leaves it
  std::string why;
  const auto r = tape::DecodeSoundFile(Dir() + "/HELLO.WAV", std::nullopt, &why);
  // Two stages can fail: no result means that the file could not be read and why says so, while Ok
  // false means that the recording in it did not decode.
  ASSERT_TRUE(r) << why;
  ASSERT_TRUE(r->Ok) << r->Error;
  // The name was typed as "hello", so this also shows that it is written in capitals.
  EXPECT_EQ(r->Record.Name, "HELLO");
  EXPECT_EQ(r->Framing, tape::TSeenFraming::FirstRom);

  Script().FileAnswers.push_back({tv::cmFileOpen, "HELLO.WAV"});
  Command(ui::cmTapeLoad);
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Editor, e);
  // The rows include the separator and the second area, so the whole structure must survive the
  // way through sound.
  EXPECT_EQ(Rows(*w->Editor), Rows(*e));
  EXPECT_TRUE(w->Editor->Modified);
  EXPECT_EQ(w->Editor->Prg->BasisAdr, model::DefaultBasisAdr);
  EXPECT_TRUE(host->Boxes.empty());
}

TEST_F(Tape, ALoadedSoundIsOneStepOfTheWindowsHistory) {
  ui::TBasicEdit* e = ProgramWindow();
  Choose("UNDO.WAV");
  NameAnswer("undo", true);
  Command(ui::cmTapeSave);
  Script().FileAnswers.push_back({tv::cmFileOpen, "UNDO.WAV"});
  Command(ui::cmTapeLoad);
  ui::TBasicEdit* w = ActiveWindow()->Editor;
  ASSERT_NE(w, e);
  // One undo must empty the window and clear the mark, so loading may not be stored as several
  // steps or as none.
  tv::Message(w, tv::evCommand, ui::cmUndo, nullptr);
  EXPECT_EQ(w->Prg->GetAnzLine(), 0);
  EXPECT_FALSE(w->Modified);
  tv::Message(w, tv::evCommand, ui::cmRedo, nullptr);
  EXPECT_EQ(Rows(*w), Rows(*e));
}

TEST_F(Tape, ABadRecordingStillOpensAnEmptyWindowAndIsTold) {
  WriteFile("NOISE.WAV", "RIFF, but not really");
  Script().FileAnswers.push_back({tv::cmFileOpen, "NOISE.WAV"});
  Command(ui::cmTapeLoad);
  ui::TBasicWindow* w = ActiveWindow();
  // The window remains although decoding failed; it is empty and unmodified, so closing it loses
  // nothing.
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Editor->Prg->GetAnzLine(), 0);
  EXPECT_FALSE(w->Editor->Modified);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("NOISE.WAV kann nicht gelesen werden:"), std::string::npos) << host->Boxes[0];
}

TEST_F(Tape, CancelledFileDialogOpensNothing) {
  Script().FileAnswers.push_back({tv::cmCancel, ""});
  Command(ui::cmTapeLoad);
  EXPECT_EQ(Windows(), 0);
}

TEST_F(Tape, ABadNameOrAnEmptyProgramWritesNothing) {
  ui::TBasicEdit* e = ProgramWindow();
  Choose("A.WAV");
  NameAnswer("A_B");
  Command(ui::cmTapeSave);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("a tape name holds only"), std::string::npos) << host->Boxes[0];
  // Leaves one area without lines, so this time the valid name "B" passes and the empty program is
  // what gets refused.
  Fill(*e, {{}});
  Choose("B.WAV");
  NameAnswer("B");
  Command(ui::cmTapeSave);
  ASSERT_EQ(host->Boxes.size(), 2u);
  EXPECT_NE(host->Boxes[1].find("the program holds no line"), std::string::npos) << host->Boxes[1];
  // A stream that cannot be opened for reading tests false, which shows that no file was created,
  // not even an empty one.
  EXPECT_FALSE(std::ifstream(Dir() + "/A.WAV"));
  EXPECT_FALSE(std::ifstream(Dir() + "/B.WAV"));
}

TEST_F(Tape, EmptyMergeAreasAreLeftOutWithABox) {
  ui::TBasicEdit* e = NewWindow();
  // The empty area lies between two filled ones; the save goes on without it, and the result must
  // still decode.
  Fill(*e, {{"10 A"}, {}, {"20 B"}});
  Choose("M.WAV");
  NameAnswer("M");
  Command(ui::cmTapeSave);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("Leere MERGE-Bereiche wurden weggelassen"), std::string::npos);
  std::string why;
  const auto r = tape::DecodeSoundFile(Dir() + "/M.WAV", std::nullopt, &why);
  ASSERT_TRUE(r && r->Ok);
}

TEST_F(Tape, PlayingGoesToTheDeviceOfTheSettings) {
  PrivateAlsa();
  app->Settings.Audio = "out";
  ui::TBasicEdit* e = ProgramWindow();
  NameAnswer("PLAY");
  Command(ui::cmTapePlay);
  // Boxes[0] is evaluated only when the expectation fails, and then the list has an entry, so the
  // empty list is not indexed.
  EXPECT_TRUE(host->Boxes.empty()) << host->Boxes[0];
  EXPECT_FALSE(e->Modified);
  std::string why;
  const auto r = tape::DecodeSoundFile(Dir() + "/played.wav", std::nullopt, &why);
  ASSERT_TRUE(r) << why;
  ASSERT_TRUE(r->Ok) << r->Error;
  EXPECT_EQ(r->Record.Name, "PLAY");
}

TEST_F(Tape, RecordingFillsANewWindow) {
  PrivateAlsa();
  app->Settings.Audio = "in";
  ui::TBasicEdit* e = ProgramWindow();
  Choose("REC.WAV");
  NameAnswer("REC");
  Command(ui::cmTapeSave);
  // The input plugin reads raw 16-bit stereo at 48 kHz: the sound file's
  // samples on both channels.
  const std::string wav = ReadFile("REC.WAV");
  std::string raw;
  // Skips the 44-byte WAV header and writes each 2-byte sample twice, once for each channel. The
  // bound i + 1 keeps an odd last byte from being read as a sample.
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2) raw += wav.substr(i, 2) + wav.substr(i, 2);
  // Adds one second of silence after the signal: 48000 frames of 2 channels with 2 bytes each are
  // 192000 bytes.
  raw += std::string(48000 * 4, '\0');
  WriteFile("in.raw", raw);
  Command(ui::cmTapeRecord);
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Editor, e);
  EXPECT_EQ(Rows(*w->Editor), Rows(*e));
  EXPECT_TRUE(w->Editor->Modified);
}

TEST_F(Tape, EscCancelsARecordingAndLeavesAnEmptyWindow) {
  PrivateAlsa();
  app->Settings.Audio = "null";  // silence for ever
  // The key is queued before the command, because Command does not return until the recording
  // ends. The null device delivers no signal to end it, so without the key the test would hang.
  drv->InjectKey(tv::kbEsc);
  Command(ui::cmTapeRecord);
  ui::TBasicWindow* w = ActiveWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Editor->Prg->GetAnzLine(), 0);
  EXPECT_FALSE(w->Editor->Modified);
  // This test plants no answers, so host may still be null.
  EXPECT_TRUE(host == nullptr || host->Boxes.empty());
}

TEST_F(Tape, AnUnknownDeviceIsTold) {
  // The name of the device must appear in the box, so that the user can see which setting to
  // change.
  app->Settings.Audio = "nosuchdevice";
  ProgramWindow();
  NameAnswer("X");
  Command(ui::cmTapePlay);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("cannot open the sound device nosuchdevice"), std::string::npos) << host->Boxes[0];
}

TEST(TapeProgressText, PlayingAndRecording) {
  tape::TLiveProgress p;
  // 3.25 lies exactly between two tenths and can be held exactly in binary, so rounding to even
  // prints 3.2, not 3.3.
  p.Seconds = 3.25;
  p.TotalSeconds = 12.5;
  EXPECT_EQ(ui::TapeProgressText(p),
            "\x03"
            "3.2 von 12.5 s gespielt");
  // The reset also clears TotalSeconds, and a total of 0 selects the recording text instead of the
  // playing text.
  p = {};
  p.Seconds = 1.0;
  // The level bar has 20 cells, so 0.5 fills 10 of them and leaves 10 light.
  p.Level = 0.5f;
  EXPECT_EQ(ui::TapeProgressText(p),
            "Pegel " + std::string(10, '\xDB') + std::string(10, '\xB0') + "  1.0 s\rWarte auf den Vorspann...");
  p.LeadInFound = true;
  p.Bytes = 130;
  p.Block = 2;
  // A level above 1 is cut to the full 20 cells, so the bar keeps its width.
  p.Level = 1.5f;
  EXPECT_EQ(ui::TapeProgressText(p),
            "Pegel " + std::string(20, '\xDB') + "  1.0 s\rVorspann erkannt, 130 Bytes, Block 2");
}

}  // namespace
