// Helpers shared by the kobalin-conv commands: exit codes, argument and
// number parsing, reading program files, text conversion and output.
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

namespace conv {

enum : int {
  ExitOk = 0,
  ExitRefused = 1,  // the input is refused; nothing was written
  ExitUsage = 2,
};

// Writes "kobalin-conv: msg" and the hint to --help on stderr; returns 2.
int UsageError(const std::string& msg);
// Writes "kobalin-conv: msg" on stderr; returns 1.
int Refuse(const std::string& msg);
// Writes raw bytes to stderr (a line end is added).
void ErrorLine(std::string_view text);

struct TOptionDef {
  std::string Name;  // with the leading "--"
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
// whose number must fit arity (usage names them in the error). On a usage
// error it is reported and nullopt returned; the command then ends with
// ExitUsage.
std::optional<TParsedArgs> ParseCommand(const std::vector<std::string>& args, const std::vector<TOptionDef>& known,
                                        TArity arity, std::string_view usage);

// A whole number in the given base (10 or 16, no sign, no prefix) not above
// max.
std::optional<std::uint32_t> ParseNumber(std::string_view s, int base, std::uint32_t max);

// Reads a program file; nullptr with *error when it is missing or not a
// readable program (the editor would show an empty program instead).
std::unique_ptr<model::TBasicProgram> ReadProgram(const std::string& path, std::string* error);

// Code page 437 text for output: unchanged, or as UTF-8.
std::string OutputText(std::string_view cp437, bool utf8);
// Input text as code page 437: unchanged, or converted from UTF-8.
std::optional<std::string> InputText(std::string_view text, bool utf8, std::string* error);

// Writes data to path ("-" is standard output) through the safe writer,
// keeping the old file on failure; *error is the reason, without the path.
bool WriteOutput(const std::string& path, std::string_view data, std::string* error);

// Upper-case hexadecimal bytes separated by one blank.
std::string HexBytes(std::string_view bytes);
// Bytes from hexadecimal digit pairs; blanks between bytes are allowed.
std::optional<std::string> ParseHexBytes(std::string_view hex);

}  // namespace conv
