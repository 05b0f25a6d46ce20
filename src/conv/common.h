// Helpers shared by the kobalin-conv commands: exit codes, argument and
// number parsing, messages, the code of printed text, and reading and
// writing files where "-" is standard input or standard output.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/basic_program.h"
#include "sys/files.h"

namespace conv {

enum : int {
  ExitOk = 0,
  ExitRefused = 1,  // the input is refused; nothing was written
  ExitUsage = 2,
};

// ---- Printed text -----------------------------------------------------------
// What the commands print for the user (listings on standard output,
// messages on standard error) is UTF-8 in a UTF-8 locale and code page 437
// bytes otherwise; a command's --utf8 or --cp437 chooses instead. File
// contents are not printed text: they stay code page 437 unless --utf8.

enum class TTextCode { Cp437, Utf8 };

// The code of printed text (from the locale until a command chose).
TTextCode PrintedCode();
void SetPrintedCode(TTextCode code);
// Code page 437 text as it is printed.
std::string Printed(std::string_view cp437);

// ---- Messages ----------------------------------------------------------------
// Every message on standard error starts with "kobalin-conv: " and, when it
// concerns a file, the file's name and a colon. Message texts are printed as
// they stand (file names are the user's own bytes): put code page 437 texts
// through Printed() first.

// The name of a file in messages: as given, "-" as "standard input" or
// "standard output".
std::string InputName(std::string_view path);
std::string OutputName(std::string_view path);

// "kobalin-conv: msg" and the hint to --help on stderr; returns 2.
int UsageError(const std::string& msg);
// "kobalin-conv: msg" on stderr; returns 1.
int Refuse(const std::string& msg);
// "kobalin-conv: NAME: msg" on stderr; returns 1.
int Refuse(std::string_view name, std::string_view msg);
// "kobalin-conv: text" on stderr.
void ErrorLine(std::string_view text);
// "kobalin-conv: NAME: line" for every line of a text in code page 437 as a
// message box holds it (centring marks dropped, CR, LF or CR LF CR between
// lines), each line printed in the printed code.
void MessageLines(std::string_view name, std::string_view cp437Box);
// A line saying what a command did: on standard output, or as a message on
// standard error when outPath is "-" (standard output then carries the data).
void Summary(std::string_view outPath, const std::string& line);

// ---- Arguments -----------------------------------------------------------------

struct TOptionDef {
  std::string Name;  // with the leading "--" (or "-" for a short option)
  bool TakesValue = false;
};

struct TParsedArgs {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Values;
  std::set<std::string> Flags;
  bool Has(const std::string& name) const { return Flags.count(name) || Values.count(name); }
};

// Splits args into options of known and positional words ("-" is a word,
// "--" ends the options). False with *error on an unknown or incomplete
// option.
bool ParseArgs(const std::vector<std::string>& args, const std::vector<TOptionDef>& known, TParsedArgs& out,
               std::string* error);

// How many positional words a command takes.
struct TArity {
  std::size_t Min = 0;
  std::size_t Max = 0;
  static TArity Exactly(std::size_t n) { return {n, n}; }
  static TArity AtLeast(std::size_t n) { return {n, static_cast<std::size_t>(-1)}; }
};

// The words of one command: options of known and then the positional words,
// whose number must fit arity (usage names them in the error). Every
// command also takes --help and -h (the help is printed and the program
// ends with status 0) and --cp437 (printed text as code page 437 bytes); a
// known --utf8 makes printed text UTF-8. On a usage error it is reported and
// nullopt returned; the command then ends with ExitUsage.
std::optional<TParsedArgs> ParseCommand(const std::vector<std::string>& args, const std::vector<TOptionDef>& known,
                                        TArity arity, std::string_view usage);

// A whole number in the given base (10 or 16, no sign, no prefix) not above
// max.
std::optional<std::uint32_t> ParseNumber(std::string_view s, int base, std::uint32_t max);

// ---- Files ---------------------------------------------------------------------
// Every *error below starts with the name of the file it concerns.

// The whole of an input file of at most maxBytes; "-" is standard input.
// A pipe, a device or a larger file is refused unread (sys::ReadInput).
std::optional<std::string> ReadInput(const std::string& path, std::uint64_t maxBytes, std::string* error);

// Reads a program file ("-": standard input); nullptr with *error when it is
// missing or not a readable program (the editor would show an empty program
// instead).
std::unique_ptr<model::TBasicProgram> ReadProgram(const std::string& path, std::string* error);

// Writes data to path through the safe writer (a read-only file is
// refused), keeping the old file on failure; "-" is standard output,
// written at once.
bool WriteOutput(const std::string& path, std::string_view data, std::string* error);
// The same for data made in pieces (a large program or text).
bool WriteOutput(const std::string& path, const sys::TWritePieces& pieces, std::string* error);
// The same for bytes that are no text: refused (before anything is written)
// when path is "-" and standard output is a terminal.
bool WriteBinaryOutput(const std::string& path, std::string_view data, std::string* error);
// A program file, written as WriteBinaryOutput writes.
bool WriteProgram(const model::TBasicProgram& prg, const std::string& path, std::string* error);
// True, with *error, when binary output to path would reach a terminal;
// for commands that check it before their work.
bool BinaryOutputRefused(const std::string& path, std::string* error);

// Code page 437 text for output: unchanged, or as UTF-8.
std::string OutputText(std::string_view cp437, bool utf8);
// Input text as code page 437: unchanged, or converted from UTF-8.
std::optional<std::string> InputText(std::string_view text, bool utf8, std::string* error);

// Upper-case hexadecimal bytes separated by one blank.
std::string HexBytes(std::string_view bytes);
// Bytes from hexadecimal digit pairs; blanks between bytes are allowed.
std::optional<std::string> ParseHexBytes(std::string_view hex);

}  // namespace conv
