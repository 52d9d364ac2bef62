#include <string>

#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "render/RedrawPage.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <benchmark/benchmark.h>

namespace {

// A mixed score of `systems` systems, a numbered voice over a staff voice,
// every bar full: numbered eighths with octave dots, accidentals and a
// verse of lyrics over staff notes and three-note chords with ledger lines
// and accidentals, in changing clefs and keys.
void BuildMixedMusic(int systems) {
  using namespace lor;
  using namespace lor::test;
  NewStaffScore(2, true);
  while (Settings.Int(si::LastRow) < 2 * systems - 1)
    if (!GrowScoreBy16Rows()) break;
  for (int s = 0; s < systems; ++s) {
    const int numbered = 2 * s, staff = numbered + 1;
    SetRowHead(staff, s % 2 == 0 ? 0 : 2, s % 3 - 1);
    std::string verse;
    for (int c = FirstNoteColumn + 1; c + 1 < ColumnCount - 1; c += 2) {
      if ((c - FirstNoteColumn) % 9 == 0) {
        PutBar(c, numbered);
        PutBar(c, staff);
        continue;
      }
      const int k = (c + s) % 7;
      PutNote(c, numbered, {static_cast<std::uint8_t>(k + 1), 24, 0, static_cast<std::int16_t>(k == 3 ? 1 : 0),
                            static_cast<std::uint8_t>(c % 4 == 1 ? 1 : 3)});
      if (k == 5) PutOctave(c, numbered, 1);
      verse += "啦";
      const int slot = 18 + (c + s) % 12;
      if (c % 4 == 0)
        PutStaffChord(c, staff, {{slot, 24}, {slot - 2, 24}, {slot - 4, 24, 0, 1}});
      else
        PutStaffChord(c, staff, {{slot, 24}});
    }
    LyricsOfRow(numbered) = verse;
  }
}

// The first page of mixed music in a score of N systems and of 8N: a page
// shows the same music however long the score, so the fit tells what of
// the redraw grows with the score's length.
void BM_MixedMusicFirstPage(benchmark::State& state) {
  static lor::RenderSession session(lor::MusicFontFolder(LOR_BINARY_DIR "/fonts"));
  const int systems = static_cast<int>(state.range(0));
  BuildMixedMusic(systems);
  session.SetZoom(100, 8);
  for (auto _ : state) lor::RedrawPage(0);
  state.SetComplexityN(systems);
}
BENCHMARK(BM_MixedMusicFirstPage)->Arg(16)->Arg(128)->Complexity()->Unit(benchmark::kMillisecond);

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
