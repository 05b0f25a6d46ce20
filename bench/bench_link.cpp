// The link against the threaded simulated pocket computer: host CPU time per
// byte, wall time against the peer's own pace, polls per level, and the share
// of transfers that arrive intact at each level hold of a machine keeping its
// own pace.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "link/kommun.h"
#include "link/realtime_guard.h"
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

// Passes polls and writes on and counts the polls; on request also times
// the longest pause between two polls.
enum class TWatch { Polls, PollsAndPauses };

class TWatchedPort : public lnk::TPortAccess {
 public:
  TWatchedPort(std::unique_ptr<lnk::TPortAccess> inner, TWatch watch) : inner_(std::move(inner)), watch_(watch) {}
  std::uint8_t ReadStatus() override {
    ++Polls;
    if (watch_ == TWatch::PollsAndPauses) {
      const auto now = std::chrono::steady_clock::now();
      if (Polls > 1) Longest = std::max(Longest, now - last_);
      last_ = now;
    }
    return inner_->ReadStatus();
  }
  void WriteData(std::uint8_t value) override { inner_->WriteData(value); }
  std::uint16_t BaseAddress() const override { return inner_->BaseAddress(); }
  bool WantsRealTime() const override { return inner_->WantsRealTime(); }

  std::uint64_t Polls = 0;
  std::chrono::steady_clock::duration Longest{};

 private:
  std::unique_ptr<lnk::TPortAccess> inner_;
  TWatch watch_;
  std::chrono::steady_clock::time_point last_{};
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
    auto port = std::make_unique<TWatchedPort>(std::make_unique<lnk::TThreadedSimPort>(peer, pace), TWatch::Polls);
    watch = port.get();
    // A simulated poll takes nanoseconds, not the microsecond of a real
    // port, so the time-out factor is raised to keep a time-out as long
    // as on the real machine.
    sharp = std::make_unique<lnk::TSharpK>(std::move(port), 1000, &sink);
    sharp->AutoTerm = false;
  }
  // Ends the link and stops the machine's thread, so that its memory and
  // counts can be read.
  void Close() {
    polls = watch->Polls;
    sharp.reset();
  }
  lnk::TSimSharp peer;
  TQuietSink sink;
  TWatchedPort* watch;
  std::uint64_t polls = 0;
  std::unique_ptr<lnk::TSharpK> sharp;
};

void Report(benchmark::State& state, const TBench& b, std::chrono::nanoseconds hold, const TTimes& t) {
  const double bytes = static_cast<double>(state.iterations()) * ImageSize;
  const std::int64_t edges = b.peer.Edges();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["cpu_ns_per_byte"] = t.Cpu * 1e9 / bytes;
  // What a time-out counted in polls means: polls per level of the peer.
  state.counters["polls_per_level"] = static_cast<double>(b.polls) / static_cast<double>(edges);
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
  b.Close();
  if (!std::equal(image.begin(), image.end(), b.peer.Memory().begin() + ImageBase)) {
    state.SkipWithError("upload corrupted");
  }
  Report(state, b, hold, t);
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
  b.Close();
  Report(state, b, hold, t);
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

// The machine keeping its own fixed pace, as the real one does, with the PC
// side raised to real-time scheduling where the system permits it (as on a
// real port): 50 uploads and 50 downloads of a program-sized block, each on
// a fresh machine, and the share of them that arrived intact. Each failure
// is told apart by whether the PC's polling stopped for longer than a hold
// during it (the host took the processor away) or not (the PC side fell
// behind by itself).
constexpr std::uint16_t SweepSize = 256;
constexpr std::int64_t SweepHoldsUs[] = {2, 5, 10, 20, 50, 100, 200, 500};

enum class TPaced { Intact, FailedAfterStall, FailedWithoutStall };

TPaced PacedTransfer(std::chrono::nanoseconds hold, bool upload, std::uint32_t seed) {
  auto image = Pattern(seed);
  image.resize(SweepSize);
  lnk::TSimSharp peer;
  peer.KeepLog = false;
  if (!upload) std::copy(image.begin(), image.end(), peer.Memory().begin() + ImageBase);
  TQuietSink sink;
  std::vector<std::uint8_t> back(SweepSize);
  bool ok = false;
  std::chrono::steady_clock::duration stall{};
  {
    lnk::TSimPace pace;
    pace.Hold = hold;
    pace.RealTime = true;
    auto port =
        std::make_unique<TWatchedPort>(std::make_unique<lnk::TThreadedSimPort>(peer, pace), TWatch::PollsAndPauses);
    TWatchedPort& watch = *port;
    // A time-out far longer than the slowest level: only a missed level
    // fails a transfer.
    lnk::TSharpK sharp(std::move(port), 10, &sink);
    sharp.AutoTerm = false;
    ok = upload ? sharp.Schreiben(ImageBase, SweepSize, image.data()) : sharp.Lesen(ImageBase, SweepSize, back.data());
    stall = watch.Longest;
  }
  ok = ok && (upload ? std::equal(image.begin(), image.end(), peer.Memory().begin() + ImageBase) : back == image);
  if (ok) return TPaced::Intact;
  return stall > hold ? TPaced::FailedAfterStall : TPaced::FailedWithoutStall;
}

// Transfers intact out of 100 at each hold swept so far in this run.
std::map<std::int64_t, int>& IntactAtHold() {
  static std::map<std::int64_t, int> intact;
  return intact;
}

struct TSweep {
  int Intact = 0;
  int AfterStall = 0;
  int WithoutStall = 0;
};

TSweep SweepHold(std::int64_t holdUs) {
  TSweep r;
  int up = 0;
  for (std::uint32_t i = 0; i < 100; ++i) {
    const bool upload = i % 2 == 0;
    switch (PacedTransfer(std::chrono::microseconds(holdUs), upload, 200 + i)) {
      case TPaced::Intact:
        ++r.Intact;
        up += upload;
        break;
      case TPaced::FailedAfterStall:
        ++r.AfterStall;
        break;
      case TPaced::FailedWithoutStall:
        ++r.WithoutStall;
        break;
    }
  }
  std::fprintf(stderr,
               "hold %3lld us: %3d of 100 intact (%d of 50 up, %d of 50 down); failed: %d after the PC was stalled "
               "longer than a hold, %d without\n",
               static_cast<long long>(holdUs), r.Intact, up, r.Intact - up, r.AfterStall, r.WithoutStall);
  IntactAtHold()[holdUs] = r.Intact;
  return r;
}

void BM_RealPace(benchmark::State& state) {
  TSweep r;
  for (auto _ : state) r = SweepHold(state.range(0));
  const lnk::TRealTimeGuard probe(true);
  state.counters["intact_share"] = r.Intact / 100.0;
  state.counters["failed_after_stall"] = r.AfterStall;
  state.counters["failed_without_stall"] = r.WithoutStall;
  state.counters["realtime"] = probe.Raised() ? 1 : 0;
}

// The shortest hold of the sweep that kept all 100 transfers intact (-1:
// none did); sweeps the holds that were not swept yet in this run, from
// the shortest up to the first intact one. A host that stalls the PC for
// longer than a level lasts can still fail a longer hold now and then:
// the sweep's rows tell how often.
void BM_ShortestIntactHold(benchmark::State& state) {
  std::int64_t best = -1;
  for (auto _ : state) {
    best = -1;
    for (std::int64_t h : SweepHoldsUs) {
      if (!IntactAtHold().contains(h)) SweepHold(h);
      if (IntactAtHold()[h] == 100) {
        best = h;
        break;
      }
    }
  }
  state.counters["shortest_intact_hold_us"] = static_cast<double>(best);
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
// Argument: the level hold in microseconds.
BENCHMARK(BM_RealPace)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (std::int64_t h : SweepHoldsUs) b->Arg(h);
    })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ShortestIntactHold)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
