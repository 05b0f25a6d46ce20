// import and export: programs to and from their text form.
#include <iostream>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/program_file.h"
#include "model/text_import.h"

namespace conv {

int CmdImport(const TArgList& args) {
  auto parsed = ParseCommand(args, {{"--utf8", false}}, TArity::Exactly(2),
                             "import needs IN.ASC and OUT.SBS (- for standard input or output)");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  const std::string& in = a.Positional[0];
  const bool utf8 = a.Has("--utf8");
  const model::TImportResult r = model::ImportTextFile(
      in, [utf8](std::string_view line, std::string* why) { return InputText(line, utf8, why); },
      sys::TDash::StandardInput);
  if (r.ReadFailed) return Refuse(InputName(in), r.ReadError);
  // The import keeps the first refused lines only; the rest are counted.
  for (const model::TRefusedLine& l : r.Refused)
    ErrorLine(InputName(in) + ":" + std::to_string(l.TextLine) + ": " + Printed(model::ImportRefusalMessage(l)));
  if (r.RefusedCount > r.Refused.size()) {
    const char* ellipsis = PrintedCode() == TTextCode::Utf8 ? "\xE2\x80\xA6" : "...";
    ErrorLine(InputName(in) + ": " + ellipsis + " and " + std::to_string(r.RefusedCount - r.Refused.size()) +
              " more refused lines");
  }
  if (!r.Prg) return Refuse(InputName(in), "refused, nothing written");
  if (!WriteProgram(*r.Prg, a.Positional[1], &error)) return Refuse(error);
  return ExitOk;
}

int CmdExport(const TArgList& args) {
  auto parsed = ParseCommand(args, {{"--utf8", false}}, TArity::Exactly(2),
                             "export needs IN.SBS and OUT.ASC (- for standard input or output)");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  auto prg = ReadProgram(a.Positional[0], &error);
  if (!prg) return Refuse(error);
  std::string text = model::ExportText(*prg);
  if (a.Has("--utf8")) {
    // Rows never hold a carriage return, so the line ends split them safely.
    std::string utf8;
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t eol = text.find("\r\n", pos);
      utf8 += OutputText(std::string_view(text).substr(pos, eol - pos), true) + "\r\n";
      pos = eol + 2;
    }
    text = std::move(utf8);
  }
  if (!WriteOutput(a.Positional[1], text, &error)) return Refuse(error);
  return ExitOk;
}

}  // namespace conv
