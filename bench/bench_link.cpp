// The link against the threaded simulated pocket computer: host CPU time per
// byte, wall time against the peer's own pace, and the shortest level hold
// at which transfers still arrive intact.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "link/kommun.h"
#include "link/sim_port.h"

namespace {

constexpr std::uint16_t ImageBase = 0x8200;
constexpr std::uint16_t ImageSize = 30976;  // the largest image below $FB00 from $8200

std::vector<std::uint8_t> Pattern(std::uint32_t seed) {
  std::vector<std::uint8_t> v(ImageSize);
  for (auto& b : v) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 16);
  }
  return v;
}

double ThreadCpuSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall and CPU time of the PC side over the timed transfers.
struct TTimes {
  double Wall = 0;
  double Cpu = 0;
  template <class F>
  bool Run(F&& transfer) {
    auto t0 = std::chrono::steady_clock::now();
    double c0 = ThreadCpuSeconds();
    bool ok = transfer();
    Cpu += ThreadCpuSeconds() - c0;
    Wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return ok;
  }
};

class TQuietSink : public lnk::TLinkErrorSink {
 public:
  void ShowError(const std::string&) override { ++Errors; }
  int Errors = 0;
};

// A fresh threaded machine and link per run; the memory is filled before
// the machine's thread starts.
struct TBench {
  explicit TBench(std::chrono::nanoseconds hold, bool waitForPc = false,
                  const std::vector<std::uint8_t>* preload = nullptr) {
    peer.KeepLog = false;
    if (preload) std::copy(preload->begin(), preload->end(), peer.Memory().begin() + ImageBase);
    lnk::TSimPace pace;
    pace.Hold = hold;
    pace.WaitForPc = waitForPc;
    // A simulated poll takes nanoseconds, not the microsecond of a real
    // port, so the time-out factor is raised to keep a time-out as long
    // as on the real machine.
    sharp = std::make_unique<lnk::TSharpK>(std::make_unique<lnk::TThreadedSimPort>(peer, pace), 1000, &sink);
    sharp->AutoTerm = false;
  }
  lnk::TSimSharp peer;
  TQuietSink sink;
  std::unique_ptr<lnk::TSharpK> sharp;
};

void Report(benchmark::State& state, std::int64_t edges, std::chrono::nanoseconds hold, const TTimes& t) {
  const double bytes = static_cast<double>(state.iterations()) * ImageSize;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["cpu_ns_per_byte"] = t.Cpu * 1e9 / bytes;
  // The time the peer's own pace needs: every level held once.
  const double pace = static_cast<double>(edges) * static_cast<double>(hold.count()) * 1e-9;
  state.counters["wall_over_pace"] = t.Wall / pace;
}

void BM_Upload(benchmark::State& state) {
  const auto hold = std::chrono::nanoseconds(state.range(0));
  TBench b(hold, state.range(1) != 0);
  const auto image = Pattern(1);
  TTimes t;
  for (auto _ : state) {
    if (!t.Run([&] { return b.sharp->Schreiben(ImageBase, ImageSize, image.data()); })) {
      state.SkipWithError("upload failed");
    }
  }
  b.sharp.reset();
  if (!std::equal(image.begin(), image.end(), b.peer.Memory().begin() + ImageBase)) {
    state.SkipWithError("upload corrupted");
  }
  Report(state, b.peer.Edges(), hold, t);
}

void BM_Download(benchmark::State& state) {
  const auto hold = std::chrono::nanoseconds(state.range(0));
  const auto image = Pattern(2);
  TBench b(hold, state.range(1) != 0, &image);
  std::vector<std::uint8_t> back(ImageSize);
  TTimes t;
  for (auto _ : state) {
    if (!t.Run([&] { return b.sharp->Lesen(ImageBase, ImageSize, back.data()); })) {
      state.SkipWithError("download failed");
    }
  }
  if (back != image) state.SkipWithError("download corrupted");
  b.sharp.reset();
  Report(state, b.peer.Edges(), hold, t);
}

// The PC side's own cost, with a peer that never makes it wait.
void BM_SteppedRoundTrip(benchmark::State& state) {
  lnk::TSimSharp peer;
  peer.KeepLog = false;
  lnk::TSharpK sharp(std::make_unique<lnk::TSteppedSimPort>(peer), 10);
  sharp.AutoTerm = false;
  const auto image = Pattern(3);
  std::vector<std::uint8_t> back(ImageSize);
  for (auto _ : state) {
    sharp.Schreiben(ImageBase, ImageSize, image.data());
    sharp.Lesen(ImageBase, ImageSize, back.data());
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * ImageSize);
}

// 100 transfers in a row (50 times up, then back down and compared byte
// for byte), tried at shorter and shorter holds; the peer keeps its own
// pace, as the real machine does.
void BM_ShortestIntactHold(benchmark::State& state) {
  const std::int64_t holds[] = {2000, 1000, 500, 250, 125};
  std::int64_t best = -1;
  for (auto _ : state) {
    for (std::int64_t h : holds) {
      TBench b{std::chrono::nanoseconds(h)};
      int intact = 0;
      std::vector<std::uint8_t> back(ImageSize);
      for (int i = 0; i < 50; ++i) {
        const auto image = Pattern(static_cast<std::uint32_t>(100 + i));
        if (!b.sharp->Schreiben(ImageBase, ImageSize, image.data())) break;
        if (!b.sharp->Lesen(ImageBase, ImageSize, back.data()) || back != image) break;
        intact += 2;
      }
      std::fprintf(stderr, "hold %lld ns: %d transfers intact in a row, %d link errors\n", static_cast<long long>(h),
                   intact, b.sink.Errors);
      if (intact < 100) break;
      best = h;
    }
  }
  state.counters["shortest_intact_hold_ns"] = static_cast<double>(best);
}

// How often a spinning thread of this machine loses its processor for
// longer than a level may last: the reason a host can or cannot keep pace.
void BM_SpinGaps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  std::int64_t over2 = 0, over20 = 0, over100 = 0;
  for (auto _ : state) {
    const auto end = Clock::now() + std::chrono::seconds(1);
    auto last = Clock::now();
    for (auto now = last; now < end; now = Clock::now()) {
      const double gap = std::chrono::duration<double>(now - last).count();
      worst = std::max(worst, gap);
      over2 += gap > 2e-6;
      over20 += gap > 20e-6;
      over100 += gap > 100e-6;
      last = now;
    }
  }
  const double seconds = static_cast<double>(state.iterations());
  state.counters["gaps_over_2us_per_s"] = static_cast<double>(over2) / seconds;
  state.counters["gaps_over_20us_per_s"] = static_cast<double>(over20) / seconds;
  state.counters["gaps_over_100us_per_s"] = static_cast<double>(over100) / seconds;
  state.counters["worst_gap_us"] = worst * 1e6;
}

}  // namespace

BENCHMARK(BM_SpinGaps)->Iterations(2)->Unit(benchmark::kSecond);
// Arguments: level hold in ns; 1 when the peer also waits for the PC to
// have seen each level (the PC's own reaction time then shows in the ratio).
BENCHMARK(BM_Upload)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Download)
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK(BM_SteppedRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortestIntactHold)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
