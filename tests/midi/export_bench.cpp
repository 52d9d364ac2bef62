// Export of a 500-system, four-voice score as a Standard MIDI File (the
// bytes, without the disk). Expected well under 100 ms.
#include <benchmark/benchmark.h>

#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "midi/MidiFileExport.h"
#include "tests/playback/BenchScore.h"

namespace lor {
namespace {

// Times how long MidiFileBytes takes on a large score that is built once, before the timed loop.
// MakeLongScore fills the global grid and settings, and the export reads them on each pass. The
// score has 2000 rows of 28 notes, 56000 in all.
constexpr int kVoices = 4;
constexpr int kSystems = 500;
constexpr int kFirstNote = 4;
constexpr int kBars = 7;
constexpr int kNotesPerBar = 4;

void MakeLongScore() {
  const int rows = kVoices * kSystems;
  test::MakeBenchScore(kVoices, rows, kFirstNote, kBars * (kNotesPerBar + 1) + 1, 120);
  Settings[si::NormalLengthEighths] = 7;
  VoiceNotation.fill(1);
  for (int row = 0; row < rows; ++row) {
    int column = kFirstNote;
    for (int bar = 0; bar < kBars; ++bar) {
      for (int k = 0; k < kNotesPerBar; ++k, ++column) {
        ScoreCell& c = ScoreGrid.At(column, 23, row);
        c.SymbolCode = -1;
        // The degree moves on with note, bar and row: the first row starts with bits 0 to 3, its
        // second bar with bits 1 to 4.
        c.DegreeBit = static_cast<std::uint8_t>(1 << ((k + bar + row) % 7));
        c.ValueCode = 12;
        ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode = 1;
      }
      // Each bar takes five columns, four notes and this line, so a row fills columns 4 to 38.
      ScoreGrid.At(column, kSlotBarLine, row).SymbolCode = kCodeBarLine;
      ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode = 1;
      ++column;
    }
  }
}

void BM_ExportLongScore(benchmark::State& state) {
  MakeLongScore();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = MidiFileBytes();
    bytes = file.size();
    // Keeps the compiler from dropping an export whose result is otherwise hardly used.
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportLongScore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lor
