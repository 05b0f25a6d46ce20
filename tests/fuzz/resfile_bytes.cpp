// The resource file layout as the reader expects it: signature, version,
// index offset, size and CRC; the objects; the index of keys.
#include "resfile_bytes.h"

#include "model/progfile.h"
#include "tv/range_validator.h"
#include "tv/resource_file.h"
#include "tv/streams.h"

namespace fuzz {

namespace {
// The validators' own registration belongs to the application; these
// numbers only let the fuzzer reach their loaders.
enum : std::uint16_t { idFuzzValidator = 9000, idFuzzFilterValidator, idFuzzRangeValidator };
}  // namespace

void RegisterFuzzStreamTypes() {
  static const bool done = [] {
    model::RegisterBasic();
    tv::RegisterType(tv::MakeStreamRec<tv::TValidator>(idFuzzValidator));
    tv::RegisterType(tv::MakeStreamRec<tv::TFilterValidator>(idFuzzFilterValidator));
    tv::RegisterType(tv::MakeStreamRec<tv::TRangeValidator>(idFuzzRangeValidator));
    return true;
  }();
  (void)done;
}

std::string ResourceFileBytes(const std::map<std::string, std::string>& entries) {
  constexpr std::uint32_t headerSize = 22;
  std::string objects;
  tv::TMemoryStream index;
  index.WriteWord(static_cast<std::uint16_t>(entries.size()));
  for (const auto& [key, bytes] : entries) {
    index.WriteStr(key);
    index.WriteLong(headerSize + static_cast<std::uint32_t>(objects.size()));
    index.WriteLong(static_cast<std::uint32_t>(bytes.size()));
    index.WriteLong(tv::Crc32(bytes));
    objects += bytes;
  }
  const std::string& ix = index.Data();
  tv::TMemoryStream file;
  file.Write(tv::TResourceFile::Signature.data(), tv::TResourceFile::Signature.size());
  file.WriteWord(tv::TResourceFile::Version);
  file.WriteLong(headerSize + static_cast<std::uint32_t>(objects.size()));
  file.WriteLong(static_cast<std::uint32_t>(ix.size()));
  file.WriteLong(tv::Crc32(ix));
  file.Write(objects.data(), objects.size());
  file.Write(ix.data(), ix.size());
  return file.TakeData();
}

}  // namespace fuzz
