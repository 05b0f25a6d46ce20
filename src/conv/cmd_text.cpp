// import and export: programs to and from their text form.
#include <iostream>

#include "conv/commands.h"
#include "conv/common.h"
#include "model/basicline.h"
#include "model/progfile.h"
#include "sys/sysutil.h"

namespace conv {

int CmdImport(const TArgList& args) {
  TParsedArgs a;
  std::string error;
  if (!ParseArgs(args, {{"--utf8", false}}, a, &error)) return UsageError(error);
  if (a.Positional.size() != 2) return UsageError("import needs IN.ASC and OUT.SBS");
  const std::string& in = a.Positional[0];
  const bool utf8 = a.Has("--utf8");
  auto text = sys::ReadWholeFile(in);
  if (!text) return Refuse(in + ": cannot be read");

  model::TBasicProgram prg;
  model::TLineCollection* area = prg.Area(0);
  bool refused = false;
  std::size_t pos = 0;
  for (int n = 1; pos < text->size(); ++n) {
    std::size_t eol = text->find('\n', pos);
    if (eol == std::string::npos) eol = text->size();
    std::string line = text->substr(pos, eol - pos);
    pos = eol + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = in + ":" + std::to_string(n) + ": ";
    auto cp = InputText(line, utf8, &error);
    if (!cp) {
      ErrorLine(where + error);
      refused = true;
      continue;
    }
    if (cp->empty()) continue;
    if (*cp == model::MergeLine) {
      if (prg.Count() >= tv::MaxCollectionSize) {
        ErrorLine(where + "too many merge areas");
        refused = true;
        continue;
      }
      area = new model::TLineCollection();
      prg.Insert(area);
      continue;
    }
    auto pl = std::make_unique<model::TBasicLine>();
    const model::TFullDataResult r = pl->SetFullData(*cp);
    if (r != model::fdOk) {
      ErrorLine(where + std::string(model::FullDataMessage(r)));
      refused = true;
      continue;
    }
    int at;
    if (!area->ExistLineNr(pl->GetNummer(), at) && area->Count() >= tv::MaxCollectionSize) {
      ErrorLine(where + "merge area full (16380 lines)");
      refused = true;
      continue;
    }
    area->InsLine(pl.release());
  }
  if (refused) return Refuse(in + ": refused, nothing written");
  if (!model::SaveProgramFile(prg, a.Positional[1], &error)) return Refuse(error);
  return ExitOk;
}

int CmdExport(const TArgList& args) {
  TParsedArgs a;
  std::string error;
  if (!ParseArgs(args, {{"--utf8", false}}, a, &error)) return UsageError(error);
  if (a.Positional.size() != 2) return UsageError("export needs IN.SBS and OUT.ASC (or - for standard output)");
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
