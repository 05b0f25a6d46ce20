// Importing text as the application does: a refusal names its lines and
// gives no program; an accepted text gives a sound program, whose export, in
// code page 437 and in UTF-8, imports again into the same program.
#include <string>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "model/constants.h"
#include "model/program_file.h"
#include "program_checks.h"
#include "ui/app/import_messages.h"

namespace fuzz {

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
    FUZZ_CHECK(ui::ImportRefusedRows(imported.Refused, imported.RefusedCount).size() >= imported.Refused.size());
    return 0;
  }
  FUZZ_CHECK(imported.Refused.empty());
  model::TBasicProgram& prg = *imported.Prg;
  CheckProgram(prg);

  for (const model::TTextEncoding enc : {model::TTextEncoding::Cp437, model::TTextEncoding::Utf8}) {
    const std::string exported = model::ExportText(prg, enc);
    model::TImportResult again = model::ImportText(exported, model::TImportEncoding::Detect);
    FUZZ_CHECK(again.Prg != nullptr);
    FUZZ_CHECK(SamePrograms(prg, *again.Prg));
    FUZZ_CHECK(model::ExportText(*again.Prg, enc) == exported);
  }
  return 0;
}

}  // namespace fuzz
