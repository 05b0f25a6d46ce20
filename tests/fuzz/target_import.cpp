// Importing text: the result is a sound program, and for plain text its
// export imports again into the same program.
#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "model/constants.h"
#include "model/progfile.h"
#include "program_checks.h"
#include "text_import.h"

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
  model::TBasicProgram prg;
  ImportText(prg, text);
  CheckProgram(prg);

  const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
  if (!plain || !ShortTexts(prg)) return 0;
  const std::string exported = model::ExportText(prg);
  model::TBasicProgram back;
  FUZZ_CHECK(ImportText(back, exported) == 0);
  FUZZ_CHECK(SamePrograms(prg, back));
  FUZZ_CHECK(model::ExportText(back) == exported);
  return 0;
}

}  // namespace fuzz
