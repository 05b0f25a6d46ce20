// The resource file layout as the reader expects it: signature, version,
// index offset, size and CRC; the objects; the index of keys.
#include "resfile_bytes.h"

#include "model/program_file.h"
#include "tv/dialogs/dialog_streams.h"
#include "tv/objects/resource_file.h"
#include "tv/objects/stream_register.h"
#include "tv/objects/streams.h"
#include "tv/views/view_streams.h"
#include "ui/controls/register_tvobj.h"
#include "ui/controls/valid_obj.h"

namespace fuzz {

void RegisterFuzzStreamTypes() {
  // The initializer of a static local runs once, so later calls register nothing again.
  static const bool done = [] {
    tv::RegisterObjects();
    tv::RegisterMenus();
    tv::RegisterDialogs();
    tv::RegisterViews();
    tv::RegisterApp();
    model::RegisterBasic();
    ui::RegisterValidObj();
    ui::RegisterTVObj();
    tv::RegisterValidate();
    return true;
  }();
  (void)done;
}

std::string ResourceFileBytes(const std::map<std::string, std::string>& entries) {
  // Signature, version word and three longs: 22 - 2 - 3 * 4 leaves 8 bytes for the signature.
  // Every offset below counts on this.
  constexpr std::uint32_t headerSize = 22;
  std::string objects;
  tv::TMemoryStream index;
  index.WriteWord(static_cast<std::uint16_t>(entries.size()));
  for (const auto& [key, bytes] : entries) {
    index.WriteStr(key);
    // Taken before the object is appended, so it points at its first byte: the first lies at 22,
    // and after 100 bytes the next at 122.
    index.WriteLong(headerSize + static_cast<std::uint32_t>(objects.size()));
    index.WriteLong(static_cast<std::uint32_t>(bytes.size()));
    index.WriteLong(tv::Crc32(bytes));
    objects += bytes;
  }
  const std::string& ix = index.Data();
  tv::TMemoryStream file;
  file.Write(tv::TResourceFile::Signature.data(), tv::TResourceFile::Signature.size());
  file.WriteWord(tv::TResourceFile::Version);
  // By now objects holds everything, so this is where the index starts, right behind the last
  // object.
  file.WriteLong(headerSize + static_cast<std::uint32_t>(objects.size()));
  file.WriteLong(static_cast<std::uint32_t>(ix.size()));
  // Covers the index alone; each object has its own checksum in its index entry.
  file.WriteLong(tv::Crc32(ix));
  file.Write(objects.data(), objects.size());
  file.Write(ix.data(), ix.size());
  return file.TakeData();
}

}  // namespace fuzz
