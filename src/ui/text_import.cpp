// The text import of the application.
#include "ui/text_import.h"

#include "model/basicline.h"
#include "model/constants.h"
#include "model/linecoll.h"
#include "sys/sysutil.h"
#include "tv/collections.h"

namespace ui {
namespace {

// Short enough for one row of the message box.
std::string Why(model::TFullDataResult r) {
  switch (r) {
    case model::fdOk: break;
    case model::fdNoLineNumber: return "keine g\x81ltige Zeilennummer (1 bis 65279)";
    case model::fdTooLong: return "Zeile zu lang (mehr als 255 Bytes)";
    case model::fdEndMark: return "enth\x84lt das Zeichen $0D";
  }
  return {};
}

}  // namespace

TImportResult ImportAscText(std::string_view text) {
  TImportResult res;
  auto prg = std::make_unique<model::TBasicProgram>();
  model::TLineCollection* area = prg->Area(0);
  std::size_t pos = 0;
  // Blank lines, separators and refused lines all go through ++n, so n stays the line number an
  // editor shows. Text ending in LF gives no extra line: "10 a\n" leaves pos at 5, the size.
  for (int n = 1; pos < text.size(); ++n) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    // Without a last LF this is text.size() + 1, which ends the loop before substr could see it.
    pos = eol + 1;
    // Takes off one CR; any other stays in the line for SetFullData to judge.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    // The row must match byte for byte; with one more blank it is read as a BASIC line. After a
    // refused separator the old area stays current, which does no harm since the program is
    // dropped anyway.
    if (line == model::MergeLine) {
      if (prg->Count() >= tv::MaxCollectionSize) {
        res.Refused.push_back({n, "zu viele MERGE-Bereiche"});
        continue;
      }
      area = new model::TLineCollection();
      prg->Insert(area);
      continue;
    }
    auto pl = std::make_unique<model::TBasicLine>();
    const model::TFullDataResult r = pl->SetFullData(line);
    if (r != model::fdOk) {
      res.Refused.push_back({n, Why(r)});
      continue;
    }
    int at = 0;
    // A full area still takes a line whose number it already holds; a new number needs a free
    // place.
    if (!area->ExistLineNr(pl->GetNummer(), at) && area->Count() >= tv::MaxCollectionSize) {
      res.Refused.push_back({n, "MERGE-Bereich voll"});
      continue;
    }
    area->InsLine(pl.release());
  }
  // Refusals are collected to the end of the text, so one run reports them all; a single one
  // leaves Prg null.
  if (res.Refused.empty()) res.Prg = std::move(prg);
  return res;
}

// An empty file is not a failed read: it gives a program without lines and ReadFailed stays false.
TImportResult ImportAscFile(const std::string& path) {
  const auto text = sys::ReadWholeFile(path);
  if (!text) {
    TImportResult res;
    res.ReadFailed = true;
    return res;
  }
  return ImportAscText(*text);
}

// With 7 refused lines the text lists 5 and then says "und 2 weitere Zeilen".
std::string ImportRefusedText(const std::string& fileName, const std::vector<TRefusedLine>& refused) {
  std::string s = "\x03" + fileName + " wurde nicht importiert:\r";
  for (std::size_t i = 0; i < refused.size() && i < ImportListedLines; ++i)
    s += "Zeile " + std::to_string(refused[i].TextLine) + ": " + refused[i].Why + "\r";
  if (refused.size() > ImportListedLines)
    s += "und " + std::to_string(refused.size() - ImportListedLines) + " weitere Zeilen\r";
  // The literal is split because E is a hex digit and would otherwise become part of the \x03
  // escape.
  s += "\x03" "Es wurde nichts importiert.";
  return s;
}

}  // namespace ui
