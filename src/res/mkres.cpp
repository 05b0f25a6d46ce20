// Writes Kobalin.RES: kobalin-mkres <output file>.
#include <cstdio>
#include <memory>
#include <string>

#include "res/resources.h"
#include "sys/files.h"
#include "sys/temp_cleanup.h"
#include "tv/objects/streams.h"
#include "ui/controls/register_types.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kobalin-mkres <output file>\n");
    return 2;
  }
  sys::InstallTempCleanupOnSignals();
  ui::RegisterTypes();
  const std::string out = argv[1];
  // Built in memory and written as a whole, so a build cut short leaves the
  // previous file rather than half a new one.
  auto stream = std::make_unique<tv::TMemoryStream>();
  const tv::TMemoryStream* bytes = stream.get();
  tv::TResourceFile file(std::move(stream));
  if (!file.Ok() || !res::BuildResources(file) || !file.Flush()) {
    std::fprintf(stderr, "kobalin-mkres: cannot build the resources\n");
    return 1;
  }
  const sys::TWriteResult r = sys::WriteFileSafely(out, bytes->Data());
  if (!r.Ok()) {
    std::fprintf(stderr, "kobalin-mkres: %s: %s\n", out.c_str(), r.Reason.c_str());
    return 1;
  }
  return 0;
}
