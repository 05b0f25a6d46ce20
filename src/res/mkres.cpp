// Writes Kobalin.RES: kobalin-mkres <output file>.
#include <cstdio>
#include <string>

#include "res/resources.h"
#include "ui/controls/register_types.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kobalin-mkres <output file>\n");
    return 2;
  }
  ui::RegisterTypes();
  const std::string out = argv[1];
  bool ok;
  {
    auto file = tv::TResourceFile::Create(out);
    ok = file->Ok() && res::BuildResources(*file);
  }
  if (!ok) {
    std::fprintf(stderr, "kobalin-mkres: cannot write %s\n", out.c_str());
    std::remove(out.c_str());
    return 1;
  }
  return 0;
}
