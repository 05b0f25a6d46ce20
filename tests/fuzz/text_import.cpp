// Text import through the tokenizer and the merge areas' InsLine.
#include "text_import.h"

#include <memory>

#include "model/basicline.h"
#include "model/constants.h"
#include "model/linecoll.h"

namespace fuzz {

int ImportText(model::TBasicProgram& prg, std::string_view text) {
  int refused = 0;
  int area = prg.Count() - 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(pos, end - pos);
    pos = end + 1;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row == model::MergeLine) {
      // A collection that is full stops the program; a line past it is
      // refused like any other bad line.
      if (prg.Count() >= tv::MaxCollectionSize) {
        ++refused;
        continue;
      }
      prg.Insert(new model::TLineCollection());
      ++area;
      continue;
    }
    if (row.find_first_not_of(' ') == std::string_view::npos) continue;
    auto line = std::make_unique<model::TBasicLine>();
    if (line->SetFullData(row) != model::fdOk) {
      ++refused;
      continue;
    }
    int at = 0;
    if (!prg.Area(area)->ExistLineNr(line->GetNummer(), at) && prg.Area(area)->Count() >= tv::MaxCollectionSize) {
      ++refused;
      continue;
    }
    prg.Area(area)->InsLine(line.release());
  }
  return refused;
}

}  // namespace fuzz
