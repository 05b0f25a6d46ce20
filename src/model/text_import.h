// Reading a text file (one BASIC line per text line) into a new program, the
// one import used by kobalin-conv and the application alike.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/basic_line.h"
#include "model/basic_program.h"
#include "model/text_encoding.h"
#include "sys/files.h"

namespace model {

// Why a text line was refused; each front end words it in its own language.
enum TImportRefusal {
  irLine,          // the tokenizer refused it, see Line
  irText,          // the line filter refused it, see Detail
  irTooManyAreas,  // one merge area more than a program holds
  irAreaFull,      // its merge area already holds the most lines it can
};

struct TRefusedLine {
  int TextLine = 0;  // 1-based line of the text file
  TImportRefusal Reason = irLine;
  TFullDataResult Line = fdOk;  // for irLine
  std::string Detail;           // for irText
};

// How many refused lines an import keeps to be listed; the rest are only
// counted, so a large file of wrong text does not fill the memory twice.
inline constexpr std::size_t KeptRefusals = 100;

// An accepted line that the pocket computer can store but not edit.
struct TNotEditableLine {
  int TextLine = 0;    // 1-based line of the text file
  std::string Stored;  // its stored form
};

struct TImportResult {
  // The program, only when every line was accepted.
  std::unique_ptr<TBasicProgram> Prg;
  // The first KeptRefusals refused lines, in order.
  std::vector<TRefusedLine> Refused;
  // All refused lines, those not kept included.
  std::size_t RefusedCount = 0;
  // Accepted lines past the pocket computer's edit limit, in text order.
  std::vector<TNotEditableLine> NotEditable;
  // The file could not be read; Prg is null and Refused empty. ReadError
  // says why (English, without the path).
  bool ReadFailed = false;
  std::string ReadError;
};

// The largest text file an import reads; a larger one is refused unread.
inline constexpr std::uint64_t MaxImportTextBytes = 64ull << 20;

// Turns one text line into code page 437 bytes before it is read, for
// example from UTF-8; nullopt with *why refuses the line.
using TImportFilter = std::function<std::optional<std::string>(std::string_view line, std::string* why)>;

// Text in code page 437 bytes, lines ended by LF or CR LF. The separator row
// opens the next merge area, lines of spaces only are skipped, every other
// line is tokenized (however long its text, when its stored form fits) and
// inserted into the current merge area. A text with any refused line gives
// no program at all, so nothing of it is half imported.
//
// A large text is tokenized on several threads at once, at most threads
// (0: one for each processor this process may use, up to eight); the
// result is the same as on one. The filter may then be called from several
// threads at the same time.
TImportResult ImportText(std::string_view text, const TImportFilter& filter = {}, unsigned threads = 0);
// Reads the file first (dash: whether "-" is standard input); a pipe, a
// device or a file over MaxImportTextBytes is refused.
TImportResult ImportTextFile(const std::string& path, const TImportFilter& filter,
                             sys::TDash dash = sys::TDash::FileName);
// Text in the given encoding, or in the one DetectEncoding finds; a UTF-8
// byte-order mark is skipped.
TImportResult ImportText(std::string_view text, TImportEncoding encoding);
TImportResult ImportTextFile(const std::string& path, TImportEncoding encoding = TImportEncoding::Detect,
                             sys::TDash dash = sys::TDash::FileName);

// English wording of a refusal, as kobalin-conv prints it.
std::string ImportRefusalMessage(const TRefusedLine& r);

}  // namespace model
