// The editing history and the search on a full merge area of 16380 lines:
// one undo step of a renumbering of every line (time, and the memory the
// step holds against the program's), recording such a step, and a find that
// runs through every line.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "model/block.h"
#include "model/text_find.h"
#include "model/undo_history.h"

namespace {

constexpr int kLines = 16380;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Lines of a typical length that jump around the area.
std::unique_ptr<model::TBasicProgram> FullArea() {
  auto prg = std::make_unique<model::TBasicProgram>();
  for (int i = 0; i < kLines; ++i) {
    auto* line = new model::TBasicLine;
    line->SetFullData(std::to_string(2 * (i + 1)) + " IF A(I)>" + std::to_string(i % 100) + " THEN " +
                      std::to_string(2 * (1 + (i * 7919) % kLines)) + ":PRINT \"ZEILE\";I");
    prg->Area(0)->AtInsert(i, line);
  }
  return prg;
}

// Renumbers every line of the area to another start, references following.
void RenumberAll(model::TBasicProgram& prg, std::uint16_t start) {
  model::RenDlgRec data;
  data.Modus = model::rnMove - 1;
  data.ZAnfZ = start;
  model::TBlockErrorRecorder err;
  bool modified = false;
  model::Renum(prg, data, err, modified);
}

void BM_UndoStepOfFullRenum(benchmark::State& state) {
  const std::size_t heapBefore = HeapInUse();
  auto prg = FullArea();
  const std::size_t programHeap = HeapInUse() - heapBefore;
  // What the renumbering alone adds to the heap, on a second copy.
  auto plain = FullArea();
  const std::size_t heapPlain = HeapInUse();
  RenumberAll(*plain, 30000);
  const std::ptrdiff_t renumGrowth = static_cast<std::ptrdiff_t>(HeapInUse()) - static_cast<std::ptrdiff_t>(heapPlain);
  plain.reset();
  model::TUndoHistory h;
  const std::size_t heapStart = HeapInUse();
  model::TProgramShot before = model::TUndoHistory::Before(*prg);
  RenumberAll(*prg, 30000);
  h.Record(std::move(before), *prg);
  const std::ptrdiff_t heapHeld =
      static_cast<std::ptrdiff_t>(HeapInUse()) - static_cast<std::ptrdiff_t>(heapStart) - renumGrowth;
  bool undo = true;
  for (auto _ : state) {
    // Undo and redo are the same swap of the one kept copy.
    benchmark::DoNotOptimize(undo ? h.Undo(*prg) : h.Redo(*prg));
    undo = !undo;
  }
  const double image = prg->ImageLength();
  state.counters["image_bytes"] = image;
  state.counters["program_heap"] = static_cast<double>(programHeap);
  state.counters["step_bytes"] = static_cast<double>(h.Bytes());
  state.counters["step_per_image"] = static_cast<double>(h.Bytes()) / image;
  state.counters["step_per_program_heap"] = static_cast<double>(h.Bytes()) / static_cast<double>(programHeap);
  state.counters["heap_held_by_step"] = static_cast<double>(heapHeld);
}
BENCHMARK(BM_UndoStepOfFullRenum)->Unit(benchmark::kMillisecond);

// The renumber command with its step recorded, against the renumbering
// alone.
void BM_RenumFullAreaRecorded(benchmark::State& state) {
  auto prg = FullArea();
  model::TUndoHistory h;
  bool up = true;
  for (auto _ : state) {
    model::TProgramShot before = model::TUndoHistory::Before(*prg);
    RenumberAll(*prg, up ? 30000 : 2);
    h.Record(std::move(before), *prg);
    up = !up;
  }
}
BENCHMARK(BM_RenumFullAreaRecorded)->Unit(benchmark::kMillisecond);

void BM_RenumFullAreaAlone(benchmark::State& state) {
  auto prg = FullArea();
  bool up = true;
  for (auto _ : state) {
    RenumberAll(*prg, up ? 30000 : 2);
    up = !up;
  }
}
BENCHMARK(BM_RenumFullAreaAlone)->Unit(benchmark::kMillisecond);

// A text no line holds: the search reads every line once and wraps.
void BM_FindThroughAllLines(benchmark::State& state) {
  auto prg = FullArea();
  model::TFindOptions o;
  o.Text = "NIRGENDS";
  o.Whole = state.range(0) ? model::TMatchWhole::Keywords : model::TMatchWhole::Anywhere;
  for (auto _ : state) {
    if (model::FindText(*prg, o, 0, 0)) state.SkipWithError("found what no line holds");
  }
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_FindThroughAllLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
