// Collecting and rewriting the jump references of a line.
#include <string>

#include "model/basic_line.h"
#include "model/renum_bez.h"

namespace model {

// Gathers the numbers a line jumps to into a collection sorted by old number, and rewrites the
// line from it once the new numbers are filled in.
int TRenumBezCol::Compare(Key key1, Key key2) const {
  const auto a = *static_cast<const std::uint16_t*>(key1);
  const auto b = *static_cast<const std::uint16_t*>(key2);
  return a < b ? -1 : a > b ? 1 : 0;
}

bool TRenumBezCol::SearchBez(std::uint16_t nr, int& index) const { return Search(&nr, index); }

std::uint16_t TRenumBezCol::NewNumber(std::uint16_t nr) const {
  int i;
  return SearchBez(nr, i) ? BezAt(i)->Neu : 0;
}

void TBasicLine::AddBezg(TRenumBezCol& col, std::uint16_t bAnf, std::uint16_t bEnd) const {
  ScanReferences(Data(), [&](std::uint16_t nr, std::size_t, std::size_t) {
    // Both bounds count; Neu starts at 0, the mark for no new number yet.
    if (nr >= bAnf && nr <= bEnd) col.Insert(new TRenumBez(nr, 0));
  });
}

std::optional<std::string> TBasicLine::RewrittenData(const TRenumBezCol& col) const {
  return RewriteReferences(Data(), col);
}

bool TBasicLine::ProcessBezg(const TRenumBezCol& col) {
  auto neu = RewrittenData(col);
  if (!neu) return true;
  // Tested before SetData, so a line that longer numbers make too long stays unchanged.
  if (neu->size() > MaxStoredLen) return false;
  SetData(*neu);
  return true;
}

}  // namespace model
