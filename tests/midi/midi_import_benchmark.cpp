// Importing a file of 10,000 notes: four voices of eighths, quarters and
// chords with slightly uneven timing, as a played-in file has them, also
// with the editor's beat grouping installed as in the program; and chords
// of 10,000 and 80,000 notes struck at one tick, whose import time grows
// with the notes and no faster.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Startup.h"
#include "edit/Grouping.h"
#include "marks/MarksHooks.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImport.h"
#include "tests/midi/SmfBytes.h"

namespace lor {
namespace {

using test::Header;
using test::TrackEvents;

// Notes of `length` ticks, each starting and ending up to 6 ticks early or late.
std::string Voice(int channel, int notes, std::uint32_t length, int low, std::mt19937& rng) {
  std::uniform_int_distribution<int> jitter(-6, 6), step(0, 7);
  std::vector<std::pair<std::uint32_t, std::string>> events;
  for (int i = 0; i < notes; ++i) {
    const int key = low + step(rng) * 2;
    const auto start = static_cast<std::uint32_t>(std::max(0, i * static_cast<int>(length) + jitter(rng)));
    const auto end = static_cast<std::uint32_t>((i + 1) * static_cast<int>(length) - 10 + jitter(rng));
    events.push_back({start, test::Bytes({0x90 | channel, key, 90})});
    events.push_back({end, test::Bytes({0x80 | channel, key, 0})});
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TrackEvents t;
  t.At(0, test::Bytes({0xC0 | channel, 40 + channel}));
  std::uint32_t at = 0;
  for (const auto& [tick, bytes] : events) {
    t.At(tick - at, bytes);
    at = tick;
  }
  return t.End().Chunk();
}

std::string TenThousandNotes() {
  std::mt19937 rng(7);
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2).KeySignature(0, 2);
  return Header(1, 5, 480) + conductor.End().Chunk() + Voice(0, 4000, 240, 67, rng) + Voice(1, 2000, 480, 55, rng) +
         Voice(2, 2000, 480, 48, rng) + Voice(3, 2000, 480, 40, rng);
}

void BM_ImportTenThousandNotes(benchmark::State& state) {
  InitGlobals();
  ResetVoiceNotation(NewScoreNotation);  // each program's own notation: numbered or staves
  const std::string bytes = TenThousandNotes();
  for (auto _ : state) {
    ResetMidiTables();
    std::string why;
    if (!ReadMidiTracks(bytes, why) || !ImportMidiToScore()) state.SkipWithError("not imported");
  }
  ResetMidiTables();
}
BENCHMARK(BM_ImportTenThousandNotes)->Unit(benchmark::kMillisecond);

// In the program the editor's grouping is installed, and a staff import
// regroups every bar it writes.
void BM_ImportTenThousandNotesWithGrouping(benchmark::State& state) {
  const MarksHookSet saved = MarksHooks;
  InstallGroupingHooks();
  BM_ImportTenThousandNotes(state);
  MarksHooks = saved;
}
BENCHMARK(BM_ImportTenThousandNotesWithGrouping)->Unit(benchmark::kMillisecond);

// `notes` notes struck together at tick 0 and held for a quarter.
std::string ChordAtOneTick(int notes) {
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2);
  TrackEvents chord;
  for (int i = 0; i < notes; ++i) chord.At(0, test::Bytes({0x90, 36 + i % 60, 90}));
  for (int i = 0; i < notes; ++i) chord.At(i == 0 ? 480 : 0, test::Bytes({0x80, 36 + i % 60, 0}));
  return Header(1, 2, 480) + conductor.End().Chunk() + chord.End().Chunk();
}

void BM_ImportChordAtOneTick(benchmark::State& state) {
  InitGlobals();
  ResetVoiceNotation(NewScoreNotation);  // each program's own notation: numbered or staves
  const std::string bytes = ChordAtOneTick(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ResetMidiTables();
    std::string why;
    if (!ReadMidiTracks(bytes, why) || !ImportMidiToScore()) state.SkipWithError("not imported");
  }
  ResetMidiTables();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportChordAtOneTick)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace lor
