// Importing text as the application does: a refusal names its lines and
// gives no program; an accepted text gives a sound program, and for plain
// text its export imports again into the same program.
#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "model/constants.h"
#include "model/program_file.h"
#include "program_checks.h"
#include "ui/app/import_messages.h"

namespace fuzz {

namespace {

bool ShortTexts(const model::TBasicProgram& prg) {
  for (int m = 0; m < prg.Count(); ++m)
    for (int i = 0; i < prg.Area(m)->Count(); ++i)
      if (prg.Area(m)->LineAt(i)->GetFullStr().size() >= model::MaxStoredLen) return false;
  return true;
}

}  // namespace

int FuzzTextImport(const std::uint8_t* data, std::size_t size) {
  model::RegisterBasic();
  const std::string text(reinterpret_cast<const char*>(data), size);
  model::TImportResult imported = model::ImportText(text);
  FUZZ_CHECK(!imported.ReadFailed);
  if (!imported.Prg) {
    FUZZ_CHECK(!imported.Refused.empty());
    int last = 0;
    for (const auto& r : imported.Refused) {
      FUZZ_CHECK(r.TextLine > last && !model::ImportRefusalMessage(r).empty() && !ui::ImportRefusalText(r).empty());
      last = r.TextLine;
    }
    FUZZ_CHECK(!ui::ImportRefusedText("IN.ASC", imported.Refused).empty());
    return 0;
  }
  FUZZ_CHECK(imported.Refused.empty());
  model::TBasicProgram& prg = *imported.Prg;
  CheckProgram(prg);

  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
  if (!plain || !ShortTexts(prg)) return 0;
  const std::string exported = model::ExportText(prg);
  model::TImportResult again = model::ImportText(exported);
  FUZZ_CHECK(again.Prg != nullptr);
  FUZZ_CHECK(SamePrograms(prg, *again.Prg));
  FUZZ_CHECK(model::ExportText(*again.Prg) == exported);
  return 0;
}

}  // namespace fuzz
