// Import times of the shapes whose cost must grow with their notes and no
// faster (tests/midi/ImportShapes.h), each at N and 8N notes with the
// complexity fit: ordinary notes in four voices with uneven timing, also
// with the editor's beat grouping installed as in the program; one chord
// struck at one tick; notes never ended beside note-offs that end nothing;
// sixteenths and thirty-seconds in bars of 16/1, longer than a row or a
// system, which run on over rows and are shared over systems; a piano's two
// hands in one track, chords and hands that meet, which the hand split parts.
// 8N notes still fit in a score's rows, so every size writes all it reads.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Startup.h"
#include "edit/Grouping.h"
#include "marks/MarksHooks.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImport.h"
#include "tests/midi/ImportShapes.h"

namespace lor {
namespace {

// Imports the file once per iteration into each program's own notation
// (numbered or staves).
void ImportEachIteration(benchmark::State& state, const std::string& bytes) {
  InitGlobals();
  ResetVoiceNotation(NewScoreNotation);
  for (auto _ : state) {
    ResetMidiTables();
    std::string why;
    if (!ReadMidiTracks(bytes, why) || !ImportMidiToScore()) state.SkipWithError("not imported");
  }
  ResetMidiTables();
  state.SetComplexityN(state.range(0));
}

void BM_ImportNotes(benchmark::State& state) {
  ImportEachIteration(state, test::OrdinaryNotes(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ImportNotes)->Arg(2500)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// In the program the editor's grouping is installed, and a staff import
// regroups every bar it writes.
void BM_ImportNotesWithGrouping(benchmark::State& state) {
  const MarksHookSet saved = MarksHooks;
  InstallGroupingHooks();
  BM_ImportNotes(state);
  MarksHooks = saved;
}
BENCHMARK(BM_ImportNotesWithGrouping)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ImportChordAtOneTick(benchmark::State& state) {
  ImportEachIteration(state, test::ChordAtOneTick(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ImportChordAtOneTick)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ImportNotesNeverEnded(benchmark::State& state) {
  ImportEachIteration(state, test::NotesNeverEnded(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ImportNotesNeverEnded)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ImportSixteenthsInBarsOf16(benchmark::State& state) {
  ImportEachIteration(state, test::SixteenthsInBarsOf16(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ImportSixteenthsInBarsOf16)->Arg(2048)->Arg(16384)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ImportThirtySecondsInBarsOf16(benchmark::State& state) {
  ImportEachIteration(state, test::ThirtySecondsInBarsOf16(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ImportThirtySecondsInBarsOf16)->Arg(2048)->Arg(16384)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ImportOneTrackPiano(benchmark::State& state) {
  ImportEachIteration(state, test::OneTrackPiano(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ImportOneTrackPiano)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace lor
