// The reference check.
#include "model/reference_check.h"

#include "model/reference_scan.inl"

namespace model {
namespace {

// The code before the run of numbers that starts at first: only digits and
// commas lie between them.
std::uint8_t CodeBefore(std::string_view d, std::size_t first) {
  std::size_t k = first;
  while (k > 3 && ((d[k - 1] >= '0' && d[k - 1] <= '9') || d[k - 1] == ',')) --k;
  return k > 3 ? static_cast<std::uint8_t>(d[k - 1]) : 0;
}

}  // namespace

std::vector<TMissingTarget> MissingTargets(const TBasicProgram& prg) {
  std::vector<TMissingTarget> out;
  for (int m = 0; m < prg.Count(); ++m) {
    const TLineCollection& area = *prg.Area(m);
    for (int i = 0; i < area.Count(); ++i) {
      const std::string_view d = area.LineAt(i)->Data();
      ScanReferences(d, [&](std::uint16_t nr, std::size_t first, std::size_t) {
        int at;
        if (!area.ExistLineNr(nr, at)) out.push_back({area.LineAt(i)->GetNummer(), m, CodeBefore(d, first), nr});
      });
    }
  }
  return out;
}

}  // namespace model
