// Tokenizing and detokenizing. The text form of every typed line, however
// long, must tokenize back to the same stored form; any byte string, typed
// or stored, must convert without harm.
#include <string>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "model/basic_line.h"
#include "model/constants.h"
#include "model/line_collection.h"

namespace fuzz {

int FuzzCodec(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string stored;
  const model::TFullDataResult r = model::Tokenize(text, stored);
  model::TBasicLine line;
  FUZZ_CHECK(line.SetFullData(text) == r);
  FUZZ_CHECK(line.HasData() == (r == model::fdOk));
  if (r == model::fdOk) {
    FUZZ_CHECK(line.Data() == stored);
    FUZZ_CHECK(model::IsValidRecord(stored));
    FUZZ_CHECK(static_cast<std::uint8_t>(stored.back()) == model::EndOfLine);

    const std::string full = model::Detokenize(stored);
    FUZZ_CHECK(full == line.GetFullStr());
    FUZZ_CHECK(full.size() == model::TextLength(stored));
    FUZZ_CHECK(full.rfind(std::to_string(line.GetNummer()) + ":", 0) == 0);
    std::string again;
    FUZZ_CHECK(model::Tokenize(full, again) == model::fdOk);
    FUZZ_CHECK(again == stored);
    FUZZ_CHECK(line.GetLabel().size() <= 10);
  }

  // The same bytes as a stored form read from a file or the pocket computer.
  if (size >= 2 && size <= model::MaxStoredLen) {
    model::TBasicLine raw(text);
    // "65279:" and at most nine characters for each body byte.
    FUZZ_CHECK(raw.GetFullStr().size() <= 6 + 9 * (model::MaxStoredLen - 3));
    FUZZ_CHECK(raw.GetLabel().size() <= 10);
    FUZZ_CHECK(raw.GetNummer() == (data[0] << 8 | data[1]));
  }
  return 0;
}

}  // namespace fuzz
