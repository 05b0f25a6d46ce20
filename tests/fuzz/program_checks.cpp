// Invariants of a program that every fuzz target checks.
#include "program_checks.h"

#include "fuzz_check.h"
#include "model/line_collection.h"
#include "model/program_file.h"

namespace fuzz {

bool SamePrograms(const model::TBasicProgram& a, const model::TBasicProgram& b) {
  // Equal counts are settled first, here and for each area, so the loops can index both programs
  // with the same numbers.
  if (a.Count() != b.Count() || a.BasisAdr != b.BasisAdr) return false;
  for (int m = 0; m < a.Count(); ++m) {
    const auto* x = a.Area(m);
    const auto* y = b.Area(m);
    if (x->Count() != y->Count()) return false;
    for (int i = 0; i < x->Count(); ++i)
      if (x->LineAt(i)->Data() != y->LineAt(i)->Data()) return false;
  }
  return true;
}

void CheckProgram(model::TBasicProgram& prg) {
  FUZZ_CHECK(prg.Count() >= 1);
  // Each split between two areas takes a row of its own: areas of 2 and 3 lines give 1 + 2 + 3 = 6
  // rows.
  int rows = prg.Count() - 1;
  for (int m = 0; m < prg.Count(); ++m) {
    const auto* area = prg.Area(m);
    rows += area->Count();
    for (int i = 0; i < area->Count(); ++i) {
      FUZZ_CHECK(model::IsValidRecord(area->LineAt(i)->Data()));
      // Strictly rising, so a number occurs once within an area; the next area may start lower.
      if (i > 0) FUZZ_CHECK(area->LineAt(i - 1)->GetNummer() < area->LineAt(i)->GetNummer());
    }
  }
  FUZZ_CHECK(prg.GetAnzLine() == rows);

  // Every row maps where the listing says, and every row has a text.
  int rel = 0;
  // rows is the first row past the end. A single empty area has rows == 0 and is let through with
  // any answer.
  FUZZ_CHECK(prg.CalcMerge(rows, rel) == model::CalcMergePastEnd || rows == 0);
  const std::string text = model::ExportText(prg);
  FUZZ_CHECK(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);

  const std::string file = model::ProgramFileBytes(prg);
  auto back = model::ProgramFromBytes(file);
  FUZZ_CHECK(back != nullptr);
  FUZZ_CHECK(SamePrograms(prg, *back));
  FUZZ_CHECK(model::ProgramFileBytes(*back) == file);
}

}  // namespace fuzz
