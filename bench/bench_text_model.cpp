// The text import, the program file, the text export and the renumbering
// in process, on the first n lines of the benchmark program: figures per
// line and their growth with n.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_text.h"
#include "model/basic_line.h"
#include "model/block.h"
#include "model/program_file.h"
#include "model/text_import.h"

namespace {

// The lines of the benchmark text without their line ends.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t eol = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, eol - pos));
    pos = eol + 2;
  }
  return lines;
}

std::unique_ptr<model::TBasicProgram> Imported(int n) {
  return std::move(model::ImportText(bench::MakeBenchText(n)).Prg);
}

void PerLine(benchmark::State& state, int n) {
  state.SetComplexityN(n);
  state.counters["per_line"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TokenizeLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> lines = TextLines(bench::MakeBenchText(n));
  std::string out;
  for (auto _ : state)
    for (const std::string& l : lines) benchmark::DoNotOptimize(model::Tokenize(l, out));
  PerLine(state, n);
}

// The import on as many threads as it takes (wall time), and on one.
void ImportText(benchmark::State& state, unsigned threads) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = bench::MakeBenchText(n);
  for (auto _ : state) {
    model::TImportResult r = model::ImportText(text, {}, threads);
    if (!r.Prg) state.SkipWithError("the text was refused");
    benchmark::DoNotOptimize(r.Prg.get());
  }
  PerLine(state, n);
}

void BM_SaveProgramBytes(benchmark::State& state) {
  model::RegisterBasic();
  const int n = static_cast<int>(state.range(0));
  const auto prg = Imported(n);
  for (auto _ : state) benchmark::DoNotOptimize(model::ProgramFileBytes(*prg));
  PerLine(state, n);
}

void BM_LoadProgramBytes(benchmark::State& state) {
  model::RegisterBasic();
  const int n = static_cast<int>(state.range(0));
  const std::string bytes = model::ProgramFileBytes(*Imported(n));
  for (auto _ : state) benchmark::DoNotOptimize(model::ProgramFromBytes(bytes));
  PerLine(state, n);
}

void BM_ExportText(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto prg = Imported(n);
  for (auto _ : state) benchmark::DoNotOptimize(model::ExportText(*prg));
  PerLine(state, n);
}

// The whole area to new numbers with a fixed step; every reference follows.
void BM_RenumStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto prg = Imported(n);
  model::TBlockErrorRecorder err;
  bool modified = false;
  bool odd = true;
  for (auto _ : state) {
    model::RenDlgRec data;
    data.Modus = model::rnDiff - 1;
    data.ZAnfZ = odd ? 2 : 1;
    data.Diff = bench::BenchLineStep;
    odd = !odd;
    model::Renum(*prg, data, err, modified);
    if (err.Count != 0) state.SkipWithError("renumbering refused");
  }
  PerLine(state, n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(4000)->Arg(bench::BenchLines)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}

BENCHMARK(BM_TokenizeLines)->Apply(Sizes);
BENCHMARK_CAPTURE(ImportText, BM_ImportText, 0u)->Apply(Sizes)->UseRealTime();
BENCHMARK_CAPTURE(ImportText, BM_ImportTextOneThread, 1u)->Apply(Sizes);
BENCHMARK(BM_SaveProgramBytes)->Apply(Sizes);
BENCHMARK(BM_LoadProgramBytes)->Apply(Sizes);
BENCHMARK(BM_ExportText)->Apply(Sizes);
BENCHMARK(BM_RenumStep)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
