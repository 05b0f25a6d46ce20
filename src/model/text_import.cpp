// The text import of a program.
#include "model/text_import.h"

#include "model/constants.h"
#include "model/edit_limit.h"
#include "model/line_collection.h"
#include "sys/cp437.h"
#include "tv/objects/collections.h"

namespace model {
namespace {

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Reads one line into the program; false when it is refused (r says why).
bool ImportLine(TBasicProgram& prg, TLineCollection*& area, std::string_view line, TRefusedLine& r,
                std::vector<TNotEditableLine>& notEditable) {
  if (IsBlank(line)) return true;
  if (line == MergeLine) {
    if (prg.Count() >= tv::MaxCollectionSize) {
      r.Reason = irTooManyAreas;
      return false;
    }
    area = new TLineCollection();
    prg.Insert(area);
    return true;
  }
  auto pl = std::make_unique<TBasicLine>();
  r.Line = pl->SetFullData(line);
  if (r.Line != fdOk) {
    r.Reason = irLine;
    return false;
  }
  int at = 0;
  // A line number already there replaces its line, so only a new one needs room.
  if (area->Count() >= tv::MaxCollectionSize && !area->ExistLineNr(pl->GetNummer(), at)) {
    r.Reason = irAreaFull;
    return false;
  }
  if (!IsEditable(pl->Data())) notEditable.push_back({r.TextLine, std::string(pl->Data())});
  area->InsLine(pl.release());
  return true;
}

void Refuse(TImportResult& res, TRefusedLine r) {
  if (res.Refused.size() < KeptRefusals) res.Refused.push_back(std::move(r));
  ++res.RefusedCount;
}

}  // namespace

TImportResult ImportText(std::string_view text, const TImportFilter& filter) {
  TImportResult res;
  auto prg = std::make_unique<TBasicProgram>();
  TLineCollection* area = prg->Area(0);
  std::size_t pos = 0;
  for (int n = 1; pos < text.size(); ++n) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TRefusedLine r;
    r.TextLine = n;
    std::optional<std::string> converted;
    if (filter) {
      converted = filter(line, &r.Detail);
      if (!converted) {
        r.Reason = irText;
        Refuse(res, std::move(r));
        continue;
      }
      line = *converted;
    }
    if (!ImportLine(*prg, area, line, r, res.NotEditable)) Refuse(res, std::move(r));
  }
  if (res.RefusedCount == 0) res.Prg = std::move(prg);
  return res;
}

TImportResult ImportText(std::string_view text, TImportEncoding encoding) {
  text = SkipByteOrderMark(text);
  const bool utf8 = encoding == TImportEncoding::Utf8 ||
                    (encoding == TImportEncoding::Detect && DetectEncoding(text) == TTextEncoding::Utf8);
  if (!utf8) return ImportText(text);
  return ImportText(text, [](std::string_view line, std::string* why) -> std::optional<std::string> {
    std::size_t bad = 0;
    auto out = sys::Utf8ToCp437(line, &bad);
    if (!out && why) *why = "byte " + std::to_string(bad + 1) + " is not UTF-8 of a character in code page 437";
    return out;
  });
}

namespace {

// Reads the file, then imports its text with import.
template <class Fn>
TImportResult ImportRead(const std::string& path, sys::TDash dash, Fn&& import) {
  const sys::TReadResult text = sys::ReadInput(path, MaxImportTextBytes, dash);
  if (!text) {
    TImportResult res;
    res.ReadFailed = true;
    res.ReadError = text.Reason;
    return res;
  }
  return import(std::string_view(*text.Data));
}

}  // namespace

TImportResult ImportTextFile(const std::string& path, TImportEncoding encoding, sys::TDash dash) {
  return ImportRead(path, dash, [encoding](std::string_view text) { return ImportText(text, encoding); });
}

TImportResult ImportTextFile(const std::string& path, const TImportFilter& filter, sys::TDash dash) {
  return ImportRead(path, dash, [&filter](std::string_view text) { return ImportText(text, filter); });
}

std::string ImportRefusalMessage(const TRefusedLine& r) {
  switch (r.Reason) {
    case irLine:
      return std::string(FullDataMessage(r.Line));
    case irText:
      return r.Detail;
    case irTooManyAreas:
      return "too many merge areas";
    case irAreaFull:
      return "merge area full (16380 lines)";
  }
  return {};
}

}  // namespace model
