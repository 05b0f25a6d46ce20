// Reading a resource file. The first byte chooses the form of the rest: the
// file's bytes as they are (header and index checks), or objects wrapped in
// a sound file (the object loaders). Either way every key is fetched, an
// object that loads must store back to the bytes it was read from, and a
// view that loads is drawn and driven on a headless screen.
#include <map>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "fuzz_targets.h"
#include "model/program_file.h"
#include "program_checks.h"
#include "resfile_bytes.h"
#include "tv/dialogs/validator.h"
#include "tv/objects/resource_file.h"
#include "tv/objects/streams.h"
#include "view_checks.h"

namespace fuzz {

namespace {

// Entries from the fuzzer's bytes: key length, key, object length (word),
// object bytes, as long as the bytes last.
std::map<std::string, std::string> Entries(const std::uint8_t* data, std::size_t size) {
  std::map<std::string, std::string> out;
  tv::TMemoryStream s(std::string(reinterpret_cast<const char*>(data), size));
  while (s.GetPos() < s.GetSize()) {
    std::string key = s.ReadStr();
    const std::uint16_t n = s.ReadWord();
    std::string bytes(n, '\0');
    if (n) s.Read(bytes.data(), n);
    if (!s.Ok()) break;
    if (bytes.size() >= 2) out[key] = std::move(bytes);
  }
  return out;
}

bool StoresFaithfully(const tv::TObject& o) {
  return dynamic_cast<const model::TBasicProgram*>(&o) || dynamic_cast<const model::TBasicLine*>(&o) ||
         dynamic_cast<const tv::TValidator*>(&o);
}

}  // namespace

int FuzzResourceFile(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  RegisterFuzzStreamTypes();
  const bool wrapped = data[0] & 1;
  std::map<std::string, std::string> entries;
  std::string file;
  if (wrapped) {
    entries = Entries(data + 1, size - 1);
    file = ResourceFileBytes(entries);
  } else {
    file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  }

  tv::TResourceFile res(std::make_unique<tv::TMemoryStream>(file));
  if (wrapped) {
    FUZZ_CHECK(res.Ok());
    FUZZ_CHECK(res.Count() == static_cast<int>(entries.size()));
  }
  if (!res.Ok()) FUZZ_CHECK(res.Count() == 0);
  for (int i = 0; i < res.Count(); ++i) {
    const std::string key = res.KeyAt(i);
    FUZZ_CHECK(res.Contains(key));
    std::unique_ptr<tv::TObject> obj(res.Get(key));
    if (!obj) continue;
    if (auto* prg = dynamic_cast<model::TBasicProgram*>(obj.get())) CheckProgram(*prg);
    if (wrapped && StoresFaithfully(*obj)) {
      tv::TMemoryStream again;
      again.Put(obj.get());
      FUZZ_CHECK(again.Ok());
      FUZZ_CHECK(again.Data() == entries.at(key));
    }
    ExerciseView(std::move(obj));
  }
  FUZZ_CHECK(res.Get("\xFF no such key") == nullptr);
  return 0;
}

}  // namespace fuzz
