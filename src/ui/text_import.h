// Reading an .ASC text file into a new program, as kobalin-conv import
// does: one BASIC line per text line, the separator row opens the next merge
// area, blank lines are skipped. A file with any refused line gives no
// program at all, so nothing of it is half imported.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/program.h"

namespace ui {

struct TRefusedLine {
  int TextLine = 0;  // 1-based line of the text file
  std::string Why;
};

struct TImportResult {
  // The program, only when every line was accepted.
  std::unique_ptr<model::TBasicProgram> Prg;
  std::vector<TRefusedLine> Refused;
  // The file could not be read; Prg is null and Refused empty.
  bool ReadFailed = false;
};

// Text in code page 437 bytes, lines ended by LF or CR LF.
TImportResult ImportAscText(std::string_view text);
TImportResult ImportAscFile(const std::string& path);

// The message box text for a refused file: its name, the refused lines with
// their numbers (the first few, then how many more), and that nothing was
// imported.
std::string ImportRefusedText(const std::string& fileName, const std::vector<TRefusedLine>& refused);

// How many refused lines the message box lists by number.
inline constexpr std::size_t ImportListedLines = 5;

}  // namespace ui
