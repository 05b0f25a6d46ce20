// import and export: programs to and from their text form.
#include <iostream>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/edit_limit.h"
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
  // Without --utf8 the text says itself whether it is UTF-8.
  const model::TImportResult r = model::ImportTextFile(
      in, a.Has("--utf8") ? model::TImportEncoding::Utf8 : model::TImportEncoding::Detect, sys::TDash::StandardInput);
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
  // Warnings only: the program is written and works, it just cannot be
  // edited on the pocket computer.
  for (const model::TNotEditableLine& l : r.NotEditable)
    ErrorLine(InputName(in) + ":" + std::to_string(l.TextLine) + ": " + model::NotEditableMessage(l.Stored));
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
  const model::TTextEncoding encoding = a.Has("--utf8") ? model::TTextEncoding::Utf8 : model::TTextEncoding::Cp437;
  const auto text = [&prg, encoding](const sys::TPut& put) { return model::PutExportText(*prg, encoding, put); };
  if (!WriteOutput(a.Positional[1], text, &error)) return Refuse(error);
  return ExitOk;
}

}  // namespace conv
