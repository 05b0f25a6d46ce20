// Test helper: the program file of a text with one BASIC line per line.
// Usage: sbs-of <text file> <program file>
#include <cstdio>
#include <fstream>
#include <string>

#include "model/program_file.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1]);
  model::TBasicProgram prg;
  std::string text;
  while (std::getline(in, text)) {
    auto* l = new model::TBasicLine();
    if (l->SetFullData(text) != model::fdOk) {
      std::fprintf(stderr, "sbs-of: bad line: %s\n", text.c_str());
      delete l;
      return 1;
    }
    prg.Area(0)->InsLine(l);
  }
  return model::SaveProgramFile(prg, argv[2]) ? 0 : 1;
}
