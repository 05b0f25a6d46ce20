// upload and download for scripts: the same command layer, link and port
// as the application, on a printer port or a simulated pocket computer.
#include "conv/link_commands.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

#include "link/errsink.h"
#include "link/linkopen.h"
#include "link/prgtransfer.h"
#include "link/simlink.h"
#include "model/memimage.h"
#include "model/progfile.h"
#include "model/program.h"
#include "sys/cp437.h"

namespace conv {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct TLinkArgs {
  std::string File;
  int Port = 1;
  std::string Sim;  // memory file of the simulated pocket computer
  std::uint16_t TimeOut = 10;
};

// Fixed texts are code page 437 like every text of the program; file names
// come from the command line as they are and stay so.
std::string U(const char* cp437) { return sys::Cp437ToUtf8(cp437); }

void Say(const std::string& utf8) { std::printf("%s\n", utf8.c_str()); }

void Complain(const std::string& utf8) { std::fprintf(stderr, "%s\n", utf8.c_str()); }

int Usage(const char* command, const std::string& why) {
  std::fprintf(stderr, "kobalin-conv %s: %s\n", command, why.c_str());
  std::fprintf(stderr, "Aufruf: kobalin-conv %s %s [--port N | --sim DATEI] [--timeout F]\n", command,
               std::string(command) == "upload" ? "IN.SBS" : "OUT.SBS");
  return kUsage;
}

std::optional<long> Number(const std::string& s, long lo, long hi) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return std::nullopt;
  return v;
}

// Parses the words after the command; an error text when they do not fit.
std::optional<std::string> Parse(const std::vector<std::string>& args, TLinkArgs& out) {
  bool port = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--port") {
      const std::string* v = value();
      auto n = v ? Number(*v, 0, 255) : std::nullopt;
      if (!n) return "--port braucht eine Schnittstellennummer (1 bis 3)";
      out.Port = static_cast<int>(*n);
      port = true;
    } else if (a == "--sim") {
      const std::string* v = value();
      if (!v || v->empty()) return "--sim braucht den Namen der Speicherdatei";
      out.Sim = *v;
    } else if (a == "--timeout") {
      const std::string* v = value();
      auto n = v ? Number(*v, 0, 65535) : std::nullopt;
      if (!n) return "--timeout braucht einen Faktor von 0 bis 65535";
      out.TimeOut = static_cast<std::uint16_t>(*n);
    } else if (a.size() > 1 && a[0] == '-') {
      return "unbekannte Option " + a;
    } else if (out.File.empty()) {
      out.File = a;
    } else {
      return "nur eine Programmdatei, nicht auch " + a;
    }
  }
  if (port && !out.Sim.empty()) return "--port und --sim schliessen einander aus";
  if (out.File.empty()) return "die Programmdatei fehlt";
  return std::nullopt;
}

// The bell of a finished transfer, on the terminal only: standard output
// may be a pipe that a script reads.
void TerminalBell() {
  int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  [[maybe_unused]] auto r = ::write(fd, "\a", 1);
  ::close(fd);
}

// An open link on a printer port or on a simulated pocket computer.
struct TSession {
  lnk::TStderrErrorSink Sink;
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

std::string Hex(std::uint32_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "$%04X", static_cast<unsigned>(v));
  return buf;
}

}  // namespace

int CmdUpload(const std::vector<std::string>& args) {
  TLinkArgs a;
  if (auto why = Parse(args, a)) return Usage("upload", *why);
  model::RegisterBasic();
  bool ok = false;
  auto prg = model::LoadProgramFile(a.File, &ok);
  if (!ok) {
    // An empty program sent in its place would wipe the pocket computer's.
    Complain("Die Programmdatei " + a.File + " kann nicht gelesen werden; es wurde nichts gesendet.");
    return kFailed;
  }
  TSession s;
  if (!s.Open(a)) return kFailed;
  const lnk::TPutResult r = lnk::PutBasicPrg(*prg, *s.Sharp);
  const bool closed = s.Close();
  if (r != lnk::TPutResult::Sent || !closed) return kFailed;
  const model::TMemoryImage image = model::BuildMemoryImage(*prg);
  Say(std::to_string(image.Bytes.size()) + " Bytes ab " + Hex(image.Base) + " bis " + Hex(image.EndAddress) +
      " in den SHARP geschrieben.");
  return kOk;
}

int CmdDownload(const std::vector<std::string>& args) {
  TLinkArgs a;
  if (auto why = Parse(args, a)) return Usage("download", *why);
  model::RegisterBasic();
  TSession s;
  if (!s.Open(a)) return kFailed;
  model::TBasicProgram prg;
  const lnk::TGetResult r = lnk::GetBasicPrg(prg, *s.Sharp);
  s.Close();
  if (r == lnk::TGetResult::Failed) return kFailed;
  std::string error;
  if (!model::SaveProgramFile(prg, a.File, &error)) {
    Complain("Die Programmdatei " + a.File + " kann nicht geschrieben werden: " + error);
    return kFailed;
  }
  if (r == lnk::TGetResult::NoProgram) {
    Say(U("Der SHARP enth\x84lt kein Programm; ") + a.File + U(" enth\x84lt ein leeres Programm."));
  } else {
    Say(std::to_string(prg.CalcPrgLen()) + " Bytes ab " + Hex(prg.BasisAdr) + " gelesen, " +
        std::to_string(prg.GetAnzLine() - prg.Count() + 1) + " Zeilen in " + std::to_string(prg.Count()) +
        " MERGE-Bereichen nach " + a.File + " geschrieben.");
  }
  return kOk;
}

}  // namespace conv
