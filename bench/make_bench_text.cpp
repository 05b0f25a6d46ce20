// Writes the benchmark program text to a file, for measuring by hand:
// make_bench_text OUT.ASC [LINES]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_text.h"
#include "sys/files.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_bench_text OUT.ASC [LINES]\n");
    return 2;
  }
  const int lines = argc == 3 ? std::atoi(argv[2]) : bench::BenchLines;
  if (lines < 1 || lines > 16000) {
    std::fprintf(stderr, "make_bench_text: LINES must be 1 to 16000\n");
    return 2;
  }
  const sys::TWriteResult r = sys::WriteFileSafely(argv[1], bench::MakeBenchText(lines));
  if (!r.Ok()) {
    std::fprintf(stderr, "make_bench_text: %s: %s\n", argv[1], r.Reason.c_str());
    return 1;
  }
  return 0;
}
