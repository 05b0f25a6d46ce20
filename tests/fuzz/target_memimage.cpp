// Splitting a memory image: a bad image changes nothing, a good one gives a
// sound program whose own image splits into the same program again, and an
// image of ordered records comes back byte for byte.
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "program_checks.h"

namespace fuzz {

namespace {

// True when every merge area of the image lists its records in ascending
// order and the image does not end in an empty merge area: the split then
// keeps every record where it was.
bool Canonical(const std::uint8_t* image, std::size_t length) {
  if (image[0] != model::CompMergeLine) return false;  // the split does not look at it
  if (length >= 3 && image[length - 2] == model::CompMergeLine) return false;
  std::size_t pos = 1;
  int last = -1;
  while (pos + 1 < length) {
    if (image[pos] == model::CompMergeLine) {
      last = -1;
      ++pos;
      continue;
    }
    const int nr = image[pos] << 8 | image[pos + 1];
    if (nr <= last) return false;
    last = nr;
    pos += 3u + image[pos + 2];
  }
  return true;
}

}  // namespace

int FuzzMemoryImage(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  model::RegisterBasic();
  const auto start = static_cast<std::uint16_t>(data[0] | data[1] << 8);
  const std::uint8_t* image = data + 2;
  const std::size_t length = size - 2;

  model::TBasicProgram prg;
  const std::string fresh = model::ProgramFileBytes(prg);
  std::string reason;
  const bool ok = model::SplitMemoryImage(prg, image, length, start, &reason);
  if (!ok) {
    FUZZ_CHECK(!reason.empty());
    FUZZ_CHECK(model::ProgramFileBytes(prg) == fresh);
    return 0;
  }
  CheckProgram(prg);
  if (length == 2) {
    FUZZ_CHECK(model::ProgramFileBytes(prg) == fresh);
    return 0;
  }
  FUZZ_CHECK(prg.BasisAdr == start);

  const model::TMemoryImage built = model::BuildMemoryImage(prg);
  FUZZ_CHECK(built.Bytes.size() == prg.ImageLength());
  if (Canonical(image, length)) FUZZ_CHECK(built.Bytes == std::vector<std::uint8_t>(image, image + length));

  // An empty last merge area leaves two end marks at the end of the image,
  // which a split reads as the end of the program: it is not recreated.
  model::TBasicProgram again;
  FUZZ_CHECK(model::SplitMemoryImage(again, built.Bytes.data(), built.Bytes.size(), start, &reason));
  if (prg.Count() > 1 && prg.Area(prg.Count() - 1)->Count() == 0) prg.AtFree(prg.Count() - 1);
  if (built.Bytes.size() == 2) again.BasisAdr = start;
  FUZZ_CHECK(SamePrograms(prg, again));
  return 0;
}

}  // namespace fuzz
