// Drawing cost on the screen picture: a full page holds a few thousand
// glyphs and lines, and a redraw must not make editing wait.
#include <benchmark/benchmark.h>

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"

namespace lor {
namespace {

constexpr int kCount = 10000;

// The page is static, so the benchmarks share one picture and its creation is not repeated; the
// application has to be there before it.
QtSurface& PagePicture() {
  EnsureApplication();
  static QtSurface page(1100, 1550);
  page.SetAutoRedraw(true);
  return page;
}

void BM_TextOutGlyphs(benchmark::State& state) {
  QtSurface& page = PagePicture();
  page.SetFontName("DejaVu Sans");
  page.SetFontSize(12);
  for (auto _ : state) {
    page.Cls();
    for (int i = 0; i < kCount; ++i) {
      // The factors scatter the glyphs, and the remainders leave 40 pixels free at the right and
      // 30 at the bottom of the 1100 x 1550 page.
      page.TextOutA((i * 37) % 1060, (i * 13) % 1520, static_cast<std::uint8_t>('0' + i % 10));
    }
    benchmark::DoNotOptimize(page.DisplayImage().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TextOutGlyphs)->Unit(benchmark::kMillisecond);

void BM_AtlasAndGlyphs(benchmark::State& state) {
  QtSurface& page = PagePicture();
  QtSurface atlas(400, 80);
  atlas.SetAutoRedraw(true);
  atlas.SetFontName("DejaVu Sans");
  atlas.SetFontSize(14);
  // Each digit gets a cell 40 pixels wide and starts 10 pixels into it. The blits below read from
  // 5 pixels into the cell, so their 20 x 30 box has a margin before the glyph.
  for (int c = 0; c < 10; ++c) atlas.TextOutA(c * 40 + 10, 10, static_cast<std::uint8_t>('0' + c));
  for (auto _ : state) {
    page.Cls();
    for (int i = 0; i < kCount; ++i) {
      page.BitBlt((i * 37) % 1060, (i * 13) % 1520, 20, 30, atlas, (i % 10) * 40 + 5, 5, kSrcAnd);
    }
    benchmark::DoNotOptimize(page.DisplayImage().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AtlasAndGlyphs)->Unit(benchmark::kMillisecond);

void BM_Lines(benchmark::State& state) {
  QtSurface& page = PagePicture();
  page.ExtCreatePen(1);
  for (auto _ : state) {
    page.Cls();
    for (int i = 0; i < kCount; ++i) {
      // Line takes twips, 15 to a pixel. The longest reach is 999 * 15 + 600 = 15585 twips, or
      // pixel 1039.
      const double x = (i * 37) % 1000 * 15.0;
      const double y = (i * 13) % 1500 * 15.0;
      page.Line(x, y, x + 600, y);
    }
    benchmark::DoNotOptimize(page.DisplayImage().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lor
