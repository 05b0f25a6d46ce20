// Redraw costs of the view layer on the headless driver.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tv/backend/headless_driver.h"
#include "tv/views/application.h"
#include "tv/views/desktop.h"
#include "tv/views/scroller.h"
#include "tv/views/window.h"

namespace {

using namespace tv;

// A scroller full of text, like a program window's listing.
class TListing : public TScroller {
 public:
  // The limit of 255 columns and 500 rows covers the scroll benchmark, whose last top row is 399
  // and whose view is 20 rows high.
  TListing(const TRect& r, TScrollBar* h, TScrollBar* v) : TScroller(r, h, v) { SetLimit(255, 500); }
  // No text is stored: each visible row is made up from the scroll position, so building the
  // strings is part of the measured time. With Delta.Y at 5 the top row reads 60:PRINT
  // "ZEILE";A$(0).
  void Draw() override {
    TDrawBuffer b;
    std::uint8_t normal = GetColor(std::uint8_t{1});
    for (int y = 0; y < Size.Y; ++y) {
      std::string line = std::to_string(10 * (Delta.Y + y + 1)) + ":PRINT \"ZEILE\";A$(" + std::to_string(y) + ")";
      // The same buffer serves all rows, so it is blanked over the full width first; otherwise the
      // end of a longer row would show behind a shorter one.
      b.MoveChar(0, ' ', normal, Size.X);
      // When scrolled right past the end of the text the row stays blank. Without this test substr
      // would throw for an offset beyond the string.
      if (static_cast<int>(line.size()) > Delta.X)
        b.MoveStr(0, std::string_view(line).substr(static_cast<std::size_t>(Delta.X)), normal);
      WriteLine(0, y, Size.X, 1, b);
    }
  }
};

// The application takes over the driver; drv is only a borrowed pointer for reading cells and
// counters, valid while the returned application lives.
std::unique_ptr<TApplication> MakeScreen(THeadlessDriver*& drv) {
  auto d = std::make_unique<THeadlessDriver>(200, 60);
  drv = d.get();
  auto app = std::make_unique<TApplication>(std::move(d));
  app->Init();
  // Eight overlapping windows, stepped 18 columns and 5 rows apart. The last one spans columns 126
  // to 196 and rows 35 to 57, so all fit on the 200 by 60 screen.
  for (int i = 0; i < 8; ++i) {
    auto* w =
        new TWindow(TRect(i * 18, i * 5, i * 18 + 70, i * 5 + 22), "PROGRAMM" + std::to_string(i) + ".SBS", i + 1);
    TScrollBar* h = w->StandardScrollBar(sbHorizontal);
    TScrollBar* v = w->StandardScrollBar(sbVertical);
    TRect r = w->GetExtent();
    // One cell less on each side keeps the listing off the window's frame.
    r.Grow(-1, -1);
    w->Insert(new TListing(r, h, v));
    app->InsertWindow(w);
  }
  return app;
}

// Everything drawn again and handed to the driver.
void BM_FullRedraw200x60(benchmark::State& state) {
  THeadlessDriver* drv = nullptr;
  auto app = MakeScreen(drv);
  for (auto _ : state) {
    app->Redraw();
    benchmark::DoNotOptimize(drv->Cell(100, 30));
  }
  state.counters["cells_sent"] = static_cast<double>(drv->LastChangedCells());
}
BENCHMARK(BM_FullRedraw200x60)->Unit(benchmark::kMicrosecond);

// The front window scrolls one row: redrawn and flushed.
void BM_ScrollFrontWindow(benchmark::State& state) {
  THeadlessDriver* drv = nullptr;
  auto app = MakeScreen(drv);
  auto* w = dynamic_cast<TWindow*>(app->DeskTop->Current);
  TListing* l = nullptr;
  // The window also holds its scroll bars, so the listing is found by its type, not by a fixed
  // index.
  for (int i = 0; i < w->SubViewCount(); ++i)
    if (auto* p = dynamic_cast<TListing*>(w->At(i))) l = p;
  int y = 0;
  for (auto _ : state) {
    // The top row runs from 1 to 399 and then back to 0, so one pass in 400 is a long jump instead
    // of a one-row scroll.
    y = (y + 1) % 400;
    l->ScrollTo(0, y);
    app->FlushScreen();
  }
  state.counters["cells_sent"] = static_cast<double>(drv->LastChangedCells());
}
BENCHMARK(BM_ScrollFrontWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
