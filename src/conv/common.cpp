// Shared helpers of kobalin-conv.
#include "conv/common.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "conv/conv_commands.h"
#include "link/error_sink.h"
#include "model/program_file.h"
#include "sys/cp437.h"
#include "sys/files.h"
#include "sys/locale.h"

namespace conv {

namespace {

// Carries the commands from their arguments to their exit code. ParseCommand sorts the arguments
// and fixes the output code, the read helpers fetch input from a file or standard input, and the
// write helpers deliver the result. Failures are either returned as text through an error pointer
// or printed to standard error by Refuse and UsageError, which hand back the exit code to return.
// The one shared state is the chosen output code, so ParseCommand has to run before a command
// prints converted text.
constexpr std::string_view kPrefix = "kobalin-conv: ";

// Chosen by a command's options; the locale decides until then.
std::optional<TTextCode> g_printed;

// Written by length, since a string_view need not end in a zero byte.
void WriteStderr(std::string_view text) { std::cerr.write(text.data(), static_cast<std::streamsize>(text.size())); }

}  // namespace

// ---- Printed text -----------------------------------------------------------

TTextCode PrintedCode() {
  // The locale is asked once, at the first use, and the answer is kept. A later SetPrintedCode
  // still replaces it.
  if (!g_printed) g_printed = sys::LocaleUsesUtf8() ? TTextCode::Utf8 : TTextCode::Cp437;
  return *g_printed;
}

void SetPrintedCode(TTextCode code) { g_printed = code; }

std::string Printed(std::string_view cp437) { return OutputText(cp437, PrintedCode() == TTextCode::Utf8); }

// ---- Messages ----------------------------------------------------------------

std::string InputName(std::string_view path) { return path == "-" ? "standard input" : std::string(path); }
std::string OutputName(std::string_view path) { return path == "-" ? "standard output" : std::string(path); }

int UsageError(const std::string& msg) {
  std::cerr << kPrefix << msg << "\nTry 'kobalin-conv --help'.\n";
  return ExitUsage;
}

// The exit code is returned so that a command can report and leave in one statement.
int Refuse(const std::string& msg) {
  ErrorLine(msg);
  return ExitRefused;
}

int Refuse(std::string_view name, std::string_view msg) {
  ErrorLine(std::string(name) + ": " + std::string(msg));
  return ExitRefused;
}

void ErrorLine(std::string_view text) {
  WriteStderr(kPrefix);
  WriteStderr(text);
  WriteStderr("\n");
}

void MessageLines(std::string_view name, std::string_view cp437Box) {
  // The box is split while still in code page 437; each line is converted on its own and repeats
  // the name, so every line of the output can be understood alone.
  for (const std::string& line : lnk::SplitMessage(cp437Box)) ErrorLine(std::string(name) + ": " + Printed(line));
}

// With "-" as the output, standard output carries the data, so the summary has to go to standard
// error.
void Summary(std::string_view outPath, const std::string& line) {
  if (outPath == "-") {
    std::fflush(stdout);
    ErrorLine(line);
  } else {
    std::cout << line << '\n';
  }
}

// ---- Arguments -----------------------------------------------------------------

bool ParseArgs(const std::vector<std::string>& args, const std::vector<TOptionDef>& known, TParsedArgs& out,
               std::string* error) {
  bool optionsDone = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is shorter than two characters and so counts as a positional argument, meaning
    // standard input or output. After "--" everything is positional, even names that begin with a
    // dash.
    if (optionsDone || a.size() < 2 || a[0] != '-') {
      out.Positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsDone = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> value;
    // Only long options are split at the equals sign: --step=5 gives the name --step and the value
    // 5. --step= gives an empty value, which still counts as given, while -h=1 stays whole and is
    // unknown.
    if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    const TOptionDef* found = nullptr;
    for (const auto& s : known)
      if (s.Name == name) found = &s;
    if (!found) {
      if (error) *error = "unknown option '" + a + "'";
      return false;
    }
    if (!found->TakesValue) {
      // A flag written with a value is refused rather than having the value dropped silently.
      if (value) {
        if (error) *error = "option '" + name + "' takes no value";
        return false;
      }
      out.Flags.insert(name);
      continue;
    }
    // Without an equals sign the next argument is the value, whatever it looks like, and the loop
    // skips it.
    if (!value) {
      if (i + 1 >= args.size()) {
        if (error) *error = "option '" + name + "' needs a value";
        return false;
      }
      value = args[++i];
    }
    // If an option is repeated, the last value wins.
    out.Values[name] = *value;
  }
  return true;
}

std::optional<TParsedArgs> ParseCommand(const std::vector<std::string>& args, const std::vector<TOptionDef>& known,
                                        TArity arity, std::string_view usage) {
  // Help and --cp437 are accepted by every command that parses here. --utf8 is not added, so a
  // command has to list it to accept it.
  std::vector<TOptionDef> all = known;
  all.insert(all.end(), {{"--help", false}, {"-h", false}, {"--cp437", false}});
  TParsedArgs a;
  std::string error;
  if (!ParseArgs(args, all, a, &error)) {
    UsageError(error);
    return std::nullopt;
  }
  // Help comes before the count of positional arguments is checked, so it works without any file
  // names. An unknown option is still reported first.
  if (a.Has("--help") || a.Has("-h")) {
    // Asked for before any work was done: nothing is open that needs closing.
    std::cout << HelpText() << std::flush;
    std::exit(ExitOk);
  }
  if (a.Has("--cp437") && a.Has("--utf8")) {
    UsageError("--cp437 and --utf8 exclude each other");
    return std::nullopt;
  }
  // With neither option the code stays undecided and PrintedCode asks the locale later.
  if (a.Has("--cp437")) SetPrintedCode(TTextCode::Cp437);
  if (a.Has("--utf8")) SetPrintedCode(TTextCode::Utf8);
  if (a.Positional.size() < arity.Min || a.Positional.size() > arity.Max) {
    UsageError(std::string(usage));
    return std::nullopt;
  }
  return a;
}

// Accepts bare digits only: no sign, blank or base prefix. Leading zeros are allowed, up to ten
// characters in all. In base 16, FF becomes 15 and then 15 * 16 + 15 = 255.
std::optional<std::uint32_t> ParseNumber(std::string_view s, int base, std::uint32_t max) {
  if (s.empty() || s.size() > 10) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // Checked after each digit, so v is at most a 32-bit value before the next multiplication and
    // the 64-bit sum cannot overflow.
    if (v > max) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// ---- Files ---------------------------------------------------------------------

std::optional<std::string> ReadInput(const std::string& path, std::uint64_t maxBytes, std::string* error) {
  sys::TReadResult r = sys::ReadInput(path, maxBytes, sys::TDash::StandardInput);
  if (!r && error) *error = InputName(path) + ": " + r.Reason;
  return std::move(r.Data);
}

std::unique_ptr<model::TBasicProgram> ReadProgram(const std::string& path, std::string* error) {
  model::TProgramRead r = model::ReadProgramFile(path, sys::TDash::StandardInput);
  if (!r.Prg && error) {
    // A missing file gets its own wording, and a file of the wrong kind or size gets the reader's
    // reason. All other errors are reported as an unreadable program file, followed by the details
    // if there are any.
    switch (r.Error) {
      case sys::TReadError::Missing:
        *error = InputName(path) + ": no such file";
        break;
      case sys::TReadError::NotRegular:
      case sys::TReadError::TooLarge:
        *error = InputName(path) + ": " + r.Reason;
        break;
      default:
        *error = InputName(path) + ": not a readable program file" + (r.Problem.empty() ? "" : ": " + r.Problem);
        break;
    }
  }
  return std::move(r.Prg);
}

bool WriteOutput(const std::string& path, const sys::TWritePieces& pieces, std::string* error) {
  if (path != "-") {
    // No one can confirm here: a read-only file is refused.
    const sys::TWriteResult r = sys::WriteFileSafely(path, pieces);
    if (!r.Ok() && error) *error = path + ": " + r.Reason;
    return r.Ok();
  }
  // The pieces below go straight to the descriptor, past the stdio buffer. Text still waiting
  // there must leave first or it would appear after the data.
  std::fflush(stdout);
  if (!pieces([](std::string_view piece) { return sys::WriteAll(STDOUT_FILENO, piece); })) {
    if (error) *error = "standard output: " + std::string(std::strerror(errno));
    return false;
  }
  return true;
}

bool WriteOutput(const std::string& path, std::string_view data, std::string* error) {
  // Passes the data on as a single piece. The lambda keeps only a view, which is enough because it
  // runs before this call returns.
  return WriteOutput(path, sys::TWritePieces([data](const sys::TPut& put) { return put(data); }), error);
}

bool BinaryOutputRefused(const std::string& path, std::string* error) {
  // Only a terminal is refused; a pipe, a redirection or a named file passes. The callers ask
  // before they write anything.
  if (path != "-" || !::isatty(STDOUT_FILENO)) return false;
  if (error) *error = "standard output: is a terminal; name a file or redirect the output";
  return true;
}

bool WriteBinaryOutput(const std::string& path, std::string_view data, std::string* error) {
  if (BinaryOutputRefused(path, error)) return false;
  return WriteOutput(path, data, error);
}

bool WriteProgram(const model::TBasicProgram& prg, const std::string& path, std::string* error) {
  if (BinaryOutputRefused(path, error)) return false;
  // The program's bytes are produced while they are being written, so prg must stay unchanged
  // until the call returns.
  return WriteOutput(
      path, [&prg](const sys::TPut& put) { return model::PutProgramFileBytes(prg, put); }, error);
}

std::string OutputText(std::string_view cp437, bool utf8) {
  return utf8 ? sys::Cp437ToUtf8(cp437) : std::string(cp437);
}

std::optional<std::string> InputText(std::string_view text, bool utf8, std::string* error) {
  // Bytes not declared as UTF-8 are taken as code page 437 and passed through unchecked.
  if (!utf8) return std::string(text);
  std::size_t bad = 0;
  auto out = sys::Utf8ToCp437(text, &bad);
  // The converter counts from 0 and the message from 1: a bad first byte is reported as byte 1.
  if (!out && error) *error = "byte " + std::to_string(bad + 1) + " is not UTF-8 of a character in code page 437";
  return out;
}

std::string HexBytes(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    // Where char is signed, a byte from 80 hexadecimal up would be negative and index before the
    // digits. As unsigned, F1 gives the digits F and 1.
    const auto c = static_cast<unsigned char>(ch);
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Blanks may stand between bytes but not inside one: 0AFF and 0A FF both give two bytes, while 0 A
// is refused because its first pair contains a blank. Empty input gives an empty string, not a
// failure, so callers check the length themselves.
std::optional<std::string> ParseHexBytes(std::string_view hex) {
  std::string out;
  std::size_t i = 0;
  while (i < hex.size()) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    // A single digit left at the end is refused, not read as a byte of its own.
    if (i + 1 >= hex.size()) return std::nullopt;
    auto v = ParseNumber(hex.substr(i, 2), 16, 255);
    if (!v) return std::nullopt;
    out += static_cast<char>(*v);
    i += 2;
  }
  return out;
}

}  // namespace conv
