// The program view on the headless screen: one key handled and the view
// redrawn and flushed, through a program of 16380 lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tv/backend/headless_driver.h"
#include "tv/views/desktop.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"

namespace {

// Sets up an editor on a long program held in memory and measures how long one key takes until the
// screen is flushed. The constructor opens a new file and fills its first area directly; Key then
// hands each event straight to the editor and flushes. RunKey repeats one key and returns to the
// top, with the clock stopped, whenever the cursor reaches the last row.
struct TBenchApp {
  std::unique_ptr<ui::MApp> app;
  ui::TBasicEdit* edit = nullptr;

  TBenchApp() {
    ui::ResetWindowState();
    app = std::make_unique<ui::MApp>(std::make_unique<tv::THeadlessDriver>(80, 25), "/nonexistent/");
    app->NewFile();
    edit = dynamic_cast<ui::TBasicWindow*>(app->DeskTop->Current)->Editor;
    model::TLineCollection* area = edit->Prg->Area(0);
    for (int i = 1; i <= 16380; ++i) {
      auto* l = new model::TBasicLine();
      l->SetFullData(std::to_string(i) + " PRINT \"ZEILE\";A$(" + std::to_string(i % 26) + "):GOTO 100");
      area->AtInsert(area->Count(), l);
    }
    // The editor did not see the insertions, so it must be told the new row count before the first
    // key.
    edit->RowsChanged(edit->Prg->GetAnzLine());
    app->Redraw();
  }
  void Key(std::uint16_t key) {
    tv::TEvent ev = tv::TEvent::Key(key);
    edit->HandleEvent(ev);
    app->FlushScreen();
  }
};

void RunKey(benchmark::State& state, std::uint16_t key) {
  TBenchApp b;
  for (auto _ : state) {
    // On the last row a further key down would have nowhere to go, and the benchmark would time
    // idle keys.
    if (b.edit->CurrentRow() + 1 >= b.edit->Limit.Y) {
      state.PauseTiming();
      b.Key(tv::kbCtrlPgUp);
      state.ResumeTiming();
    }
    b.Key(key);
  }
  state.counters["rows"] = b.edit->Limit.Y;
}

void BM_PgDn(benchmark::State& state) { RunKey(state, tv::kbPgDn); }
void BM_Down(benchmark::State& state) { RunKey(state, tv::kbDown); }

BENCHMARK(BM_PgDn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Down)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
