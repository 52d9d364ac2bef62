// Lorstaff's full redraw of a dense screen page of staff rows.
#include "render/RedrawPage.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <benchmark/benchmark.h>

namespace {

// Six rows filled with beamed eighths, chords with ledger lines and
// accidentals.
void BM_LorstaffDenseStaffPageRedraw(benchmark::State& state) {
  static lor::RenderSession session(lor::MusicFontFolder(LOR_BINARY_DIR "/fonts"));
  lor::test::BuildDenseStaffPage(6);
  session.SetZoom(100, 6);
  for (auto _ : state) lor::RedrawPage(0);
}
BENCHMARK(BM_LorstaffDenseStaffPageRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
