// Reading a program file: whatever the bytes, either no program or one that
// is sound and is exactly what the consumed bytes say; the quick reader
// takes only what the object stream takes, and reads it the same.
#include <string>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "model/basic_program.h"
#include "model/program_file.h"
#include "program_checks.h"
#include "tv/objects/streams.h"

namespace fuzz {

int FuzzProgramFile(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tv::TMemoryStream s(bytes);
  auto prg = model::LoadBasicPrg(s);
  auto direct = model::TBasicProgram::ReadDirect(bytes);
  FUZZ_CHECK(!direct || prg);
  if (!prg) return 0;
  if (direct) {
    FUZZ_CHECK(model::ProgramFileBytes(*direct) == model::ProgramFileBytes(*prg));
  }
  CheckProgram(*prg);
  // A program read from a file keeps the stored capacities, so writing it
  // again gives back the very bytes it was read from.
  const std::string again = model::ProgramFileBytes(*prg);
  FUZZ_CHECK(static_cast<std::int64_t>(again.size()) == s.GetPos());
  FUZZ_CHECK(bytes.compare(0, again.size(), again) == 0);
  return 0;
}

}  // namespace fuzz
