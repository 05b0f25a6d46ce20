// The cassette link: encoding a 30 KB program to sound, decoding a 5-minute
// recording (how many times faster than real time), and the decoder's
// memory, which must not grow with the length of the recording.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "model/basic_program.h"
#include "tape/tape_bytes.h"
#include "tape/tape_decoder.h"
#include "tape/tape_modulator.h"
#include "tape/tape_program.h"

// Every allocation of the program is counted, so a benchmark can show the
// most memory held at once while it decodes.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
constexpr std::size_t Header = alignof(std::max_align_t);
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n + Header);
  if (!p) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  const std::size_t now = liveBytes += n;
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(p) + Header;
}

namespace {
// Kept out of line: inlined into a delete-expression, the free looks to the
// compiler like a mismatched release of what new gave.
[[gnu::noinline]] void ReleaseCounted(void* p) noexcept {
  void* base = static_cast<char*>(p) - Header;
  liveBytes -= *static_cast<std::size_t*>(base);
  std::free(base);
}
}  // namespace

void operator delete(void* p) noexcept {
  if (p) ReleaseCounted(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace tape;

constexpr int Rate = 48000;

// Program bytes of lines of 24 bytes, numbered from 10 in steps of 1.
std::vector<std::uint8_t> ProgramData(std::size_t bytes) {
  std::vector<std::uint8_t> d;
  std::uint32_t x = 7;
  for (std::uint16_t nr = 10; d.size() + 24 <= bytes; ++nr) {
    d.insert(d.end(), {static_cast<std::uint8_t>(nr >> 8), static_cast<std::uint8_t>(nr & 0xFF), 21});
    for (int i = 0; i < 20; ++i) {
      x = x * 1103515245u + 12345u;
      d.push_back(static_cast<std::uint8_t>(0x20 + (x >> 16) % 0x5E));
    }
    d.push_back(0x0D);
  }
  return d;
}

std::vector<float> RenderAll(const TTapeBytes& bytes, const TModulatorOptions& o) {
  TTapeModulator mod(bytes, o);
  std::vector<float> s(mod.TotalSamples());
  mod.Render(s.data(), s.size());
  return s;
}

// Feeds the recording in pieces of 4096 samples, as a file or a sound card
// delivers it; true when it decoded.
bool DecodeAll(const std::vector<float>& s) {
  TTapeDecoder dec(Rate, 1);
  for (std::size_t at = 0; at < s.size() && !dec.Done(); at += 4096)
    dec.Feed(s.data() + at, std::min<std::size_t>(4096, s.size() - at));
  dec.Finish();
  return dec.Result().Ok;
}

void BM_Encode30KProgram(benchmark::State& state) {
  const TTapeBytes bytes = BuildTapeBytes("BENCH", ProgramData(30 * 1024));
  TModulatorOptions o;
  double seconds = 0;
  std::vector<float> piece(4096);
  for (auto _ : state) {
    TTapeModulator mod(bytes, o);
    while (const std::size_t n = mod.Render(piece.data(), piece.size())) benchmark::DoNotOptimize(piece[n - 1]);
    seconds = static_cast<double>(mod.TotalSamples()) / Rate;
  }
  state.counters["sound_seconds"] = seconds;
  state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Encode30KProgram)->Unit(benchmark::kMillisecond);

void BM_TapeBytesOf30KProgram(benchmark::State& state) {
  auto prg = std::make_unique<model::TBasicProgram>();
  const std::vector<std::uint8_t> d = ProgramData(30 * 1024);
  for (std::size_t pos = 0; pos < d.size(); pos += 3u + d[pos + 2])
    prg->Area(0)->InsLine(
        new model::TBasicLine(std::string_view(reinterpret_cast<const char*>(d.data() + pos), 3u + d[pos + 2])));
  for (auto _ : state) {
    std::string why;
    benchmark::DoNotOptimize(ProgramToTape(*prg, "BENCH", &why));
  }
}
BENCHMARK(BM_TapeBytesOf30KProgram)->Unit(benchmark::kMicrosecond);

// A recording of about five minutes: 2 s of lead-in and some 11.5 KB.
void BM_Decode5MinuteRecording(benchmark::State& state) {
  const TTapeBytes bytes = BuildTapeBytes("BENCH", ProgramData(11500));
  const std::vector<float> s = RenderAll(bytes, TModulatorOptions{});
  const double seconds = static_cast<double>(s.size()) / Rate;
  for (auto _ : state)
    if (!DecodeAll(s)) state.SkipWithError("the recording did not decode");
  state.counters["sound_seconds"] = seconds;
  state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Decode5MinuteRecording)->Unit(benchmark::kMillisecond);

// The same small program behind a lead-in of 10 s to 290 s: the decoder's
// peak memory stays the same whatever the length.
void BM_DecoderMemoryAgainstLength(benchmark::State& state) {
  const TTapeBytes bytes = BuildTapeBytes("MEM", ProgramData(2000));
  TModulatorOptions o;
  o.LeadInSeconds = static_cast<double>(state.range(0));
  const std::vector<float> s = RenderAll(bytes, o);
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = liveBytes.load();
    peakBytes = before;
    if (!DecodeAll(s)) state.SkipWithError("the recording did not decode");
    peak = peakBytes.load() - before;
  }
  state.counters["sound_seconds"] = static_cast<double>(s.size()) / Rate;
  state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_DecoderMemoryAgainstLength)->Arg(10)->Arg(60)->Arg(290)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
