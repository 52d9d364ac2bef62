#include "render/RedrawPage.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <benchmark/benchmark.h>

namespace {

// A full redraw of a printed A4 page's eight rows, every row filled with
// eighth notes, two verses of lyrics and marks, at 100 %.
void BM_FullPageRedraw(benchmark::State& state) {
  static lor::RenderSession session(lor::MusicFontFolder(LOR_BINARY_DIR "/fonts"));
  lor::test::BuildFullPage(8);
  session.SetZoom(100, 8);
  for (auto _ : state) lor::RedrawPage(0);
}
BENCHMARK(BM_FullPageRedraw)->Unit(benchmark::kMillisecond);

// A full redraw of a screen page of staff rows, every row filled with
// beamed eighths, chords with ledger lines and accidentals, at 100 %.
void BM_DenseStaffPageRedraw(benchmark::State& state) {
  static lor::RenderSession session(lor::MusicFontFolder(LOR_BINARY_DIR "/fonts"));
  lor::test::BuildDenseStaffPage(6);
  session.SetZoom(100, 6);
  for (auto _ : state) lor::RedrawPage(0);
}
BENCHMARK(BM_DenseStaffPageRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
