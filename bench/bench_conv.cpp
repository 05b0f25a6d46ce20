// kobalin-conv as a whole process on the benchmark program (16,000 lines):
// import, export and renumbering, against the floor of starting a process
// that reads the text and writes a file of the program file's size. Each
// run is one process; the median of the repetitions is the figure to quote,
// "per_line" the same divided by the lines. KOBALIN_CONV in the environment
// names another kobalin-conv to measure, for figures side by side.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_text.h"
#include "sys/files.h"

extern char** environ;

namespace {

const std::string& ConvPath() {
  static const std::string path = [] {
    const char* env = std::getenv("KOBALIN_CONV");
    return std::string(env && *env ? env : KOBALIN_CONV);
  }();
  return path;
}

// A scratch directory with the benchmark text and its program file.
struct TScratch {
  std::string Dir;
  std::string Text;     // BENCH.ASC
  std::string Program;  // BENCH.SBS
  std::size_t ProgramBytes = 0;
  bool Ok = false;
  TScratch();
  ~TScratch();
};

// Runs argv as a process with its output thrown away; true on exit status 0.
bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TScratch::TScratch() {
  char tmpl[] = "/tmp/kobalin-bench-conv-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  Dir = tmpl;
  Text = Dir + "/BENCH.ASC";
  Program = Dir + "/BENCH.SBS";
  if (!sys::WriteFileSafely(Text, bench::MakeBenchText()).Ok()) return;
  if (!Run({ConvPath(), "import", Text, Program})) return;
  const auto bytes = sys::ReadWholeFile(Program);
  if (!bytes) return;
  ProgramBytes = bytes->size();
  Ok = true;
}

TScratch::~TScratch() {
  if (!Dir.empty()) Run({"/bin/rm", "-rf", Dir});
}

TScratch& Scratch() {
  static TScratch s;
  return s;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& args) {
  if (!Scratch().Ok) {
    state.SkipWithError("the benchmark program could not be made");
    return;
  }
  for (auto _ : state)
    if (!Run(args)) state.SkipWithError("the process failed");
  state.counters["per_line"] = benchmark::Counter(
      bench::BenchLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProcessFloor(benchmark::State& state) {
  const TScratch& s = Scratch();
  RunProcess(state, {BENCH_FLOOR, s.Text, s.Dir + "/FLOOR.BIN", std::to_string(s.ProgramBytes)});
}

void BM_ProcessImport(benchmark::State& state) {
  const TScratch& s = Scratch();
  RunProcess(state, {ConvPath(), "import", s.Text, s.Dir + "/OUT.SBS"});
}

void BM_ProcessExport(benchmark::State& state) {
  const TScratch& s = Scratch();
  RunProcess(state, {ConvPath(), "export", s.Program, s.Dir + "/OUT.ASC"});
}

void BM_ProcessRenum(benchmark::State& state) {
  const TScratch& s = Scratch();
  RunProcess(state, {ConvPath(), "renum", s.Program, s.Dir + "/RENUM.SBS", "--start", "2", "--step", "4"});
}

// One process per iteration: the median over the repetitions is robust
// against the odd slow start on a shared machine.
void ProcessRuns(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ProcessFloor)->Apply(ProcessRuns);
BENCHMARK(BM_ProcessImport)->Apply(ProcessRuns);
BENCHMARK(BM_ProcessExport)->Apply(ProcessRuns);
BENCHMARK(BM_ProcessRenum)->Apply(ProcessRuns);

}  // namespace

BENCHMARK_MAIN();
