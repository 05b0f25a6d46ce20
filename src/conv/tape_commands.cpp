// Programs as sound: files through libsndfile, live through ALSA.
#include "conv/tape_commands.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "conv/common.h"
#include "model/basic_program.h"
#include "model/program_file.h"
#include "tape/live_sound.h"
#include "tape/sound_file.h"
#include "tape/tape_name.h"
#include "tape/tape_program.h"

namespace conv {

namespace {

// A decimal number such as 2 or 0.75 within lo..hi.
std::optional<double> ParseDecimal(const std::string& s, double lo, double hi) {
  // Only digits and dots get through, so signs, exponents, blanks, "inf" and "nan", which strtod
  // would take, are refused here.
  if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // "1.2.3" passes the character test, but strtod stops at the second dot and *end is not the
  // terminator. A lone "." converts nothing and fails the same way. Both bounds are inclusive.
  if (*end != '\0' || v < lo || v > hi) return std::nullopt;
  return v;
}

// A recording from standard input is held in memory: 1 GiB is an hour and
// a half of 16-bit stereo at 48 kHz.
constexpr std::uint64_t MaxPipedSoundBytes = std::uint64_t{1} << 30;

const std::vector<TOptionDef> WriteOptions = {
    {"--name", true}, {"--first-rom", false}, {"--rate", true}, {"--lead-in", true}, {"--8bit", false}};
// --rate and --8bit are absent, so ParseCommand refuses them for tape-play and the sound options
// keep their defaults there.
const std::vector<TOptionDef> PlayOptions = {
    {"--device", true}, {"--name", true}, {"--first-rom", false}, {"--lead-in", true}};
const std::vector<TOptionDef> ReadOptions = {{"--channel", true}, {"--base", true}};
const std::vector<TOptionDef> RecordOptions = {{"--device", true}, {"--channel", true}, {"--base", true}};

// The program, its tape bytes and how to sound them, from IN.SBS and the
// options; 0 when all is well, else the exit status already reported.
struct TWriteJob {
  std::unique_ptr<model::TBasicProgram> Prg;
  tape::TTapeProgram Tape;
  tape::TModulatorOptions Sound;
  std::string Name;
};

// Shared by tape-write and tape-play. Options are checked before the program is read, so a usage
// error wins over an unreadable file. The arguments are copied because operator[] on the map needs
// a non-const object. On a nonzero result job may be half filled and must not be used.
int PrepareWrite(const TParsedArgs& a, TWriteJob& job) {
  TParsedArgs opts = a;
  if (opts.Values.count("--rate")) {
    const auto rate = ParseNumber(opts.Values["--rate"], 10, tape::MaxSampleRate);
    // ParseNumber limits only the top, so the lower bound is tested here: 4000 parses but is
    // refused.
    if (!rate || *rate < tape::MinSampleRate)
      return UsageError("--rate needs a sample rate from 8000 to 96000 Hz, not '" + opts.Values["--rate"] + "'");
    job.Sound.SampleRate = static_cast<int>(*rate);
  }
  if (opts.Values.count("--lead-in")) {
    const auto s = ParseDecimal(opts.Values["--lead-in"], tape::MinLeadInSeconds, tape::MaxLeadInSeconds);
    if (!s) return UsageError("--lead-in needs 0.5 to 60 seconds, not '" + opts.Values["--lead-in"] + "'");
    job.Sound.LeadInSeconds = *s;
  }
  if (opts.Has("--first-rom")) job.Sound.Framing = tape::TTapeFraming::FirstRom;
  if (opts.Has("--8bit")) job.Sound.Depth = tape::TSampleDepth::Bits8;
  const std::string& in = opts.Positional[0];
  std::string error;
  job.Prg = ReadProgram(in, &error);
  if (!job.Prg) return Refuse(error);
  // A program from standard input has no file name to take the tape name from.
  job.Name = opts.Values.count("--name") ? opts.Values["--name"] : in == "-" ? "" : tape::DefaultTapeName(in);
  auto tp = tape::ProgramToTape(*job.Prg, job.Name, &error);
  if (!tp) return Refuse(InputName(in), error);
  // The result is dereferenced untested, which relies on a name that ProgramToTape accepted also
  // passing CheckTapeName. Keep this after the test of tp. From here job.Name is the checked form,
  // the one the summaries show.
  job.Name = *tape::CheckTapeName(job.Name, nullptr);
  job.Tape = std::move(*tp);
  // Notices go to standard error and do not change the status: the job still goes on.
  for (const std::string& n : job.Tape.Notices) ErrorLine(InputName(in) + ": " + n);
  return ExitOk;
}

// An empty result means either no --channel or a bad one, so the caller must look at *status
// before using it. Left is 0, right is 1.
std::optional<int> ParseChannel(TParsedArgs& a, int* status) {
  *status = ExitOk;
  if (!a.Values.count("--channel")) return std::nullopt;
  const std::string& c = a.Values["--channel"];
  if (c == "left") return 0;
  if (c == "right") return 1;
  *status = UsageError("--channel needs left or right, not '" + c + "'");
  return std::nullopt;
}

// The default is stored first, so *base is usable whenever the result is ExitOk. ParseNumber takes
// no prefix: "4000" gives 0x4000, while "0x4000" is a usage error.
int ParseBase(TParsedArgs& a, std::uint16_t* base) {
  *base = model::DefaultBasisAdr;
  if (!a.Values.count("--base")) return ExitOk;
  const auto b = ParseNumber(a.Values["--base"], 16, 0xFFFF);
  if (!b) return UsageError("--base needs a hexadecimal address 0 to FFFF, not '" + a.Values["--base"] + "'");
  *base = static_cast<std::uint16_t>(*b);
  return ExitOk;
}

// What a command tells about the recording: name and framing.
void SummaryOfName(const std::string& out, const std::string& name, const std::string& framing) {
  Summary(out, "name: " + Printed(name));
  Summary(out, "framing: " + framing);
}

// Turns a good recording into OUT.SBS and tells what it held.
int SaveRecording(const tape::TDecodeResult& r, std::uint16_t base, const std::string& out) {
  model::TBasicProgram prg;
  std::string error;
  // The conversion must succeed before WriteProgram is reached, so a recording that yields no
  // program leaves an existing output file untouched.
  if (!tape::TapeToProgram(prg, r.Record, &error, base)) return Refuse(error);
  if (!WriteProgram(prg, out, &error)) return Refuse(error);
  // Each merge area after the first takes one off the count: 12 from GetAnzLine with 3 areas gives
  // 10 lines.
  const int lines = prg.GetAnzLine() - (prg.Count() - 1);
  // Holds only the fixed words and numbers; the file name has no length limit and is appended as a
  // string later.
  char what[96];
  std::snprintf(what, sizeof what, "read %u bytes: %d lines in %d merge areas, written to ",
                static_cast<unsigned>(prg.ImageLength()), lines, prg.Count());
  SummaryOfName(out, r.Record.Name, tape::FramingText(r.Framing));
  Summary(out, what + OutputName(out));
  return ExitOk;
}

// Progress on a terminal only: standard error may be a log.
tape::TLiveProgressFn TerminalProgress() {
  if (!::isatty(2)) return nullptr;
  return [](const tape::TLiveProgress& p) {
    // A total is what tells playing from recording, whose length is not known ahead. The carriage
    // return makes each report overwrite the last one.
    if (p.TotalSeconds > 0)
      std::fprintf(stderr, "\rplaying %.1f of %.1f s ", p.Seconds, p.TotalSeconds);
    else
      std::fprintf(stderr, "\rrecording %.1f s, level %3d %%, %s, %zu bytes ", p.Seconds,
                   static_cast<int>(std::lround(p.Level * 100)), p.LeadInFound ? "lead-in found" : "waiting", p.Bytes);
    return true;
  };
}

void EndProgressLine() {
  // Ends the line the progress reports kept rewriting, so that a following error or summary starts
  // on its own. It tests the same descriptor as TerminalProgress, so a log gets no stray blank
  // line.
  if (::isatty(2)) std::fputc('\n', stderr);
}

}  // namespace

int CmdTapeWrite(const std::vector<std::string>& args) {
  auto parsed = ParseCommand(args, WriteOptions, TArity::Exactly(2), "tape-write needs IN.SBS and OUT.wav");
  if (!parsed) return ExitUsage;
  TWriteJob job;
  if (const int status = PrepareWrite(*parsed, job); status != ExitOk) return status;
  const std::string& out = parsed->Positional[1];
  tape::TTapeModulator mod(job.Tape.Bytes, job.Sound);
  std::string error;
  if (out == "-") {
    // Standard output gets a WAV file, whole once it is complete.
    std::string wav;
    // The order matters: the terminal check comes before the sound is made, and WriteOutput runs
    // only on a complete WAV. The first step to fail stops the chain and leaves its message in
    // error.
    if (BinaryOutputRefused(out, &error) || !tape::WriteWavBytes(&wav, OutputName(out), mod, &error) ||
        !WriteOutput(out, wav, &error))
      return Refuse(error);
  } else if (!tape::WriteSoundFile(out, mod, &error)) {
    return Refuse(error);
  }
  char what[96];
  // The length is samples divided by rate, as a double to keep the fraction: 72000 samples at
  // 48000 Hz print as 1.5 s.
  std::snprintf(what, sizeof what, "wrote %.1f s at %d Hz, %d bit, to ",
                static_cast<double>(mod.TotalSamples()) / job.Sound.SampleRate, job.Sound.SampleRate,
                job.Sound.Depth == tape::TSampleDepth::Bits8 ? 8 : 16);
  SummaryOfName(out, job.Name, std::string(tape::FramingName(job.Sound.Framing)));
  Summary(out, what + OutputName(out));
  return ExitOk;
}

int CmdTapeRead(const std::vector<std::string>& args) {
  auto parsed = ParseCommand(args, ReadOptions, TArity::Exactly(2), "tape-read needs IN.wav and OUT.SBS");
  if (!parsed) return ExitUsage;
  int status = ExitOk;
  const std::optional<int> channel = ParseChannel(*parsed, &status);
  if (status != ExitOk) return status;
  std::uint16_t base = 0;
  if ((status = ParseBase(*parsed, &base)) != ExitOk) return status;
  std::string error;
  const std::string& in = parsed->Positional[0];
  // Checked before the recording is read and decoded, so that work is not spent on output that
  // would be refused.
  if (BinaryOutputRefused(parsed->Positional[1], &error)) return Refuse(error);
  std::optional<tape::TDecodeResult> r;
  if (in == "-") {
    auto bytes = ReadInput(in, MaxPipedSoundBytes, &error);
    if (bytes) r = tape::DecodeSoundBytes(std::move(*bytes), InputName(in), channel, &error);
  } else {
    r = tape::DecodeSoundFile(in, channel, &error);
  }
  // Two kinds of failure: without a result, error already names the file; a result that is not Ok
  // carries a bare message, so the name is added.
  if (!r) return Refuse(error);
  if (!r->Ok) return Refuse(InputName(in), r->Error);
  return SaveRecording(*r, base, parsed->Positional[1]);
}

int CmdTapePlay(const std::vector<std::string>& args) {
  auto parsed = ParseCommand(args, PlayOptions, TArity::Exactly(1), "tape-play needs IN.SBS");
  if (!parsed) return ExitUsage;
  TWriteJob job;
  if (const int status = PrepareWrite(*parsed, job); status != ExitOk) return status;
  const std::string device = parsed->Values.count("--device") ? parsed->Values["--device"] : "default";
  tape::TTapeModulator mod(job.Tape.Bytes, job.Sound);
  const tape::TPlayOutcome out = tape::PlayTape(device, mod, TerminalProgress());
  EndProgressLine();
  // Every end other than Finished counts as refused, so a playback cut short gives status 1 and no
  // summary.
  if (out.End != tape::TLiveEnd::Finished) return Refuse(out.Error);
  std::printf("name: %s\nframing: %s\nplayed %.1f s on %s\n", job.Name.c_str(),
              std::string(tape::FramingName(job.Sound.Framing)).c_str(),
              static_cast<double>(mod.TotalSamples()) / job.Sound.SampleRate, device.c_str());
  return ExitOk;
}

int CmdTapeRecord(const std::vector<std::string>& args) {
  auto parsed = ParseCommand(args, RecordOptions, TArity::Exactly(1), "tape-record needs OUT.SBS");
  if (!parsed) return ExitUsage;
  int status = ExitOk;
  tape::TRecordOptions options;
  options.Channel = ParseChannel(*parsed, &status);
  if (status != ExitOk) return status;
  std::uint16_t base = 0;
  if ((status = ParseBase(*parsed, &base)) != ExitOk) return status;
  // Without --device the default already in TRecordOptions stands, whereas tape-play names
  // "default" itself.
  if (parsed->Values.count("--device")) options.Device = parsed->Values["--device"];
  std::string error;
  // Must come before RecordTape: a live recording refused only at the end would have to be played
  // again from the tape.
  if (BinaryOutputRefused(parsed->Positional[0], &error)) return Refuse(error);
  const tape::TRecordOutcome out = tape::RecordTape(options, TerminalProgress());
  EndProgressLine();
  if (out.End != tape::TLiveEnd::Finished) return Refuse(out.Error);
  return SaveRecording(out.Result, base, parsed->Positional[0]);
}

}  // namespace conv
