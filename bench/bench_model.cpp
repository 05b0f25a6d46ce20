// Speed of the program model: the line codec, program files, memory images
// and renumbering of a full merge area with references.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <memory>
#include <string>

#include "model/basic_line.h"
#include "model/block.h"
#include "model/memory_image.h"
#include "model/program_file.h"

namespace {

const char* const kTypical = "100 for i=1 to 10:print \"val\";a(i):next i";  // 41 characters

// A merge area of n lines numbered 2, 4, ...; every line jumps to another
// line picked across the whole area, so references arrive unsorted.
std::unique_ptr<model::TBasicProgram> MakeProgram(int n) {
  auto prg = std::make_unique<model::TBasicProgram>();
  for (int i = 0; i < n; ++i) {
    const int target = 2 * (1 + static_cast<int>((static_cast<long long>(i) * 7919) % n));
    auto* line = new model::TBasicLine;
    line->SetFullData(std::to_string(2 * (i + 1)) + " if a(i)>" + std::to_string(i % 100) + " then " +
                      std::to_string(target));
    // Nothing here deletes the line: the area takes it over.
    prg->Area(0)->Insert(line);
  }
  return prg;
}

void BM_Tokenize(benchmark::State& state) {
  model::TBasicLine line;
  for (auto _ : state) benchmark::DoNotOptimize(line.SetFullData(kTypical));
}
BENCHMARK(BM_Tokenize);

void BM_Detokenize(benchmark::State& state) {
  model::TBasicLine line;
  // Tokenized once ahead of the loop, so only the way back to text is timed.
  line.SetFullData(kTypical);
  for (auto _ : state) benchmark::DoNotOptimize(line.GetFullStr());
}
BENCHMARK(BM_Detokenize);

void BM_ProgramFileWriteRead(benchmark::State& state) {
  model::RegisterBasic();
  const int n = static_cast<int>(state.range(0));
  auto prg = MakeProgram(n);
  char path[] = "/tmp/kobalin-bench-XXXXXX";
  // mkstemp fills in the X's and creates the file, which reserves a unique name. Only the name is
  // needed, as saving and loading both go by path, so the descriptor is closed at once.
  const int fd = mkstemp(path);
  close(fd);
  for (auto _ : state) {
    model::SaveProgramFile(*prg, path);
    bool ok = false;
    auto back = model::LoadProgramFile(path, &ok);
    // ok is tested first, so back is not touched after a failed load; the count then catches lines
    // lost on the way.
    if (!ok || back->Area(0)->Count() != n) state.SkipWithError("program did not read back");
  }
  std::remove(path);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ProgramFileWriteRead)
    ->RangeMultiplier(4)
    ->Range(1024, 16380)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_ProgramBytesWriteRead(benchmark::State& state) {
  model::RegisterBasic();
  const int n = static_cast<int>(state.range(0));
  auto prg = MakeProgram(n);
  // The same round trip held in memory, so the gap to BM_ProgramFileWriteRead shows what the file
  // access adds.
  for (auto _ : state) benchmark::DoNotOptimize(model::ProgramFromBytes(model::ProgramFileBytes(*prg)));
  state.SetComplexityN(n);
}
BENCHMARK(BM_ProgramBytesWriteRead)
    ->RangeMultiplier(4)
    ->Range(1024, 16380)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_BuildMemoryImage(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto prg = MakeProgram(n);
  for (auto _ : state) benchmark::DoNotOptimize(model::BuildMemoryImage(*prg));
  state.SetComplexityN(n);
}
BENCHMARK(BM_BuildMemoryImage)->RangeMultiplier(4)->Range(256, 4096)->Complexity(benchmark::oNLogN);

void BM_SplitMemoryImage(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The program is a temporary that is gone after this statement; the loop works from the image
  // alone.
  const model::TMemoryImage img = model::BuildMemoryImage(*MakeProgram(n));
  for (auto _ : state) {
    // A fresh program for each pass keeps lines from piling up; building and destroying it is part
    // of the time measured.
    model::TBasicProgram prg;
    if (!model::SplitMemoryImage(prg, img.Bytes.data(), img.Bytes.size(), img.Base, nullptr))
      state.SkipWithError("image refused");
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SplitMemoryImage)->RangeMultiplier(4)->Range(256, 4096)->Complexity(benchmark::oNLogN);

// Moves the whole area back and forth between two starts, every reference
// of the area following (GPrg).
void BM_RenumMoveWithReferences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto prg = MakeProgram(n);
  model::TBlockErrorRecorder err;
  bool modified = false;
  bool up = true;
  for (auto _ : state) {
    model::RenDlgRec data;
    data.Modus = model::rnMove - 1;
    // The start has to alternate: with a fixed one, every pass after the first would find the area
    // already in place.
    data.ZAnfZ = up ? 30000 : 2;
    up = !up;
    model::Renum(*prg, data, err, modified);
    // err is shared by all passes and not cleared here, so one refusal is enough to fail the
    // benchmark.
    if (err.Count != 0) state.SkipWithError("renumbering refused");
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_RenumMoveWithReferences)
    ->RangeMultiplier(4)
    ->Range(1024, 16380)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
