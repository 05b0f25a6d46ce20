// The least a text import can cost as a process: start, read the text file
// whole, write a file of the program file's size through the safe writer
// the program saves with (one fsync), end. bench_floor IN OUT BYTES
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sys/files.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_floor IN OUT BYTES\n");
    return 2;
  }
  const auto in = sys::ReadWholeFile(argv[1]);
  if (!in) return 1;
  const std::string out(std::strtoul(argv[3], nullptr, 10), static_cast<char>(in->size() & 0x7F));
  return sys::WriteFileSafely(argv[2], out).Ok() ? 0 : 1;
}
