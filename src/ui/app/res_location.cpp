// The places of the resource file.
#include "ui/app/res_location.h"

#include <filesystem>

#include "ui/app/globals.h"

namespace ui {

std::vector<std::string> ResFilePlaces(const std::string& prgDir) {
  const std::string name(ResFileName);
  // The program's directory has its links resolved (/proc/self/exe), so
  // dropping "bin/.." by its letters names the same directory.
  const std::string share = std::filesystem::path(prgDir + "../share/kobalin/").lexically_normal().string();
  return {prgDir + name, share + name, name};
}

TResFileSearch OpenResFile(const std::vector<std::string>& places) {
  TResFileSearch s;
  for (std::size_t i = 0; i < places.size(); ++i) {
    s.File = tv::TResourceFile::OpenRead(places[i]);
    if (s.File->Error() == tv::reNoFile) continue;
    s.Place = static_cast<int>(i);
    return s;
  }
  if (!s.File) s.File = tv::TResourceFile::OpenRead("");
  return s;
}

}  // namespace ui
