// upload and download for scripts: the same command layer, link and port
// as the application, on a printer port or a simulated pocket computer.
#include "conv/link_commands.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <memory>

#include "conv/common.h"
#include "link/error_sink.h"
#include "link/link_open.h"
#include "link/program_transfer.h"
#include "link/sim_link.h"
#include "model/basic_program.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "sys/paths.h"

namespace conv {

namespace {

struct TLinkArgs {
  std::string File;
  int Port = 1;     // the application's default, LPT1
  std::string Sim;  // memory file of a simulated pocket computer
  std::uint16_t TimeOut = 10;
};

// Reads the words after the command; 0 when they fit, else the exit status
// of the usage error already reported.
int Parse(const char* command, const std::vector<std::string>& args, TLinkArgs& out) {
  const std::string file = std::string(command) == "upload" ? "IN.SBS" : "OUT.SBS";
  auto parsed = ParseCommand(args, {{"--port", true}, {"--sim", true}, {"--timeout", true}}, TArity::Exactly(1),
                             std::string(command) + " needs exactly one " + file);
  if (!parsed) return ExitUsage;
  TParsedArgs& a = *parsed;
  out.File = a.Positional[0];
  if (a.Has("--port") && a.Has("--sim")) return UsageError("--port and --sim exclude each other");
  if (a.Values.count("--port")) {
    auto n = ParseNumber(a.Values["--port"], 10, 255);
    if (!n) return UsageError("--port needs a printer port number (1 to 3), not '" + a.Values["--port"] + "'");
    out.Port = static_cast<int>(*n);
  }
  if (a.Values.count("--sim")) {
    out.Sim = a.Values["--sim"];
    if (out.Sim.empty()) return UsageError("--sim needs the name of a memory file");
    // The link reads the memory file and writes it back.
    if (out.Sim == "-") return UsageError("--sim needs a memory file, not standard input or output");
  }
  if (a.Values.count("--timeout")) {
    auto n = ParseNumber(a.Values["--timeout"], 10, 65535);
    if (!n) return UsageError("--timeout needs a factor from 0 to 65535, not '" + a.Values["--timeout"] + "'");
    out.TimeOut = static_cast<std::uint16_t>(*n);
  }
  return ExitOk;
}

// The bell of a finished transfer, on the terminal only: standard output
// may be a pipe that a script reads.
void TerminalBell() {
  int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  [[maybe_unused]] auto r = ::write(fd, "\a", 1);
  ::close(fd);
}

// The link's own messages (German, as in the application) as messages
// about the link: its printer port or the simulated machine's memory file.
class TLinkMessages : public lnk::TLinkErrorSink {
 public:
  explicit TLinkMessages(std::string name) : name_(std::move(name)) {}
  void ShowError(const std::string& message) override {
    // The port layer names its port itself in some messages.
    std::string_view text = message;
    const std::string own = name_ + ": ";
    if (text.substr(0, own.size()) == own) text.remove_prefix(own.size());
    MessageLines(name_, text);
  }

 private:
  std::string name_;
};

// An open link on a printer port or on a simulated pocket computer.
struct TSession {
  explicit TSession(const TLinkArgs& a) : Sink(a.Sim.empty() ? "LPT" + std::to_string(a.Port) : a.Sim) {}

  TLinkMessages Sink;
  std::unique_ptr<lnk::TSharpK> Sharp;
  lnk::TSimSharpK* Sim = nullptr;

  bool Open(const TLinkArgs& a) {
    if (!a.Sim.empty()) {
      auto sim = lnk::OpenSimLink(a.Sim, a.TimeOut, &Sink);
      Sim = sim.get();
      Sharp = std::move(sim);
    } else {
      Sharp = lnk::OpenSharpLink(a.Port, a.TimeOut, &Sink);
    }
    if (!Sharp) return false;
    // The resident program keeps running for the next command.
    Sharp->AutoTerm = false;
    Sharp->BellHook = TerminalBell;
    return true;
  }

  // Keeps what the simulated machine's memory now holds, then closes.
  bool Close() {
    bool saved = !Sim || Sim->SaveMemory();
    Sim = nullptr;
    Sharp.reset();
    return saved;
  }
};

}  // namespace

int CmdUpload(const std::vector<std::string>& args) {
  TLinkArgs a;
  if (int status = Parse("upload", args, a); status != ExitOk) return status;
  model::RegisterBasic();
  std::string error;
  // An empty program sent in place of an unreadable file would wipe the
  // pocket computer's.
  auto prg = ReadProgram(a.File, &error);
  if (!prg) return Refuse(error + "; nothing was sent");
  TSession s(a);
  if (!s.Open(a)) return ExitRefused;
  const lnk::TPutResult r = lnk::PutBasicPrg(*prg, *s.Sharp);
  const bool saved = s.Close();
  if (r != lnk::TPutResult::Sent || !saved) return ExitRefused;
  const model::TMemoryImage image = model::BuildMemoryImage(*prg);
  std::printf("wrote %zu bytes at %04X..%04X, pointers %04X %04X %04X\n", image.Bytes.size(),
              static_cast<unsigned>(image.Base), static_cast<unsigned>(image.EndAddress),
              static_cast<unsigned>(image.Pointers.Start), static_cast<unsigned>(image.Pointers.End),
              static_cast<unsigned>(image.Pointers.LastMerge));
  return ExitOk;
}

int CmdDownload(const std::vector<std::string>& args) {
  TLinkArgs a;
  if (int status = Parse("download", args, a); status != ExitOk) return status;
  std::string error;
  if (BinaryOutputRefused(a.File, &error)) return Refuse(error);
  // A mistyped name would read an empty machine and write an empty program.
  if (!a.Sim.empty() && !sys::FileExists(a.Sim))
    return Refuse(a.Sim, "no such memory file (upload --sim FILE makes one)");
  model::RegisterBasic();
  TSession s(a);
  if (!s.Open(a)) return ExitRefused;
  model::TBasicProgram prg;
  std::uint32_t bytesRead = 0;
  const lnk::TGetResult r = lnk::GetBasicPrg(prg, *s.Sharp, &bytesRead);
  s.Close();
  if (r == lnk::TGetResult::Failed) return ExitRefused;
  if (!WriteProgram(prg, a.File, &error)) return Refuse(error);
  const std::string out = OutputName(a.File);
  if (r == lnk::TGetResult::NoProgram) {
    Summary(a.File, "the pocket computer holds no program; " + out + " holds an empty program");
  } else {
    const int lines = prg.GetAnzLine() - (prg.Count() - 1);
    char what[96];
    std::snprintf(what, sizeof what, "read %u bytes at %04X: %d lines in %d merge areas, written to ",
                  static_cast<unsigned>(bytesRead), static_cast<unsigned>(prg.BasisAdr), lines, prg.Count());
    Summary(a.File, what + out);
  }
  return ExitOk;
}

}  // namespace conv
