// Plays a dense four-voice score on the real clock into a timing sink and
// reports how far each note-on was sent from its schedule, and the share
// of one core the player used while playing.
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "tests/playback/BenchScore.h"
#include "tests/playback/PlayerBenchSupport.h"

#include <benchmark/benchmark.h>

namespace lor {
namespace {

constexpr int kVoices = 4;
constexpr int kSystems = 2;
constexpr int kFirstNote = 4;
constexpr int kNotesPerVoice = 32;
constexpr double kNoteMs = 62.5;  // sixteenths at tempo 240

void MakeDenseScore() {
  test::MakeBenchScore(kVoices, kVoices * kSystems, kFirstNote, kNotesPerVoice + 1, 240);
  Settings[si::NormalLengthRatio] = 0.875f;
  Settings[si::CheckpointInterval] = 15;
  Settings[si::FollowPlayback] = 1;
  VoiceNotation.fill(1);
  for (int row = 0; row < kVoices * kSystems; ++row)
    for (int k = 0; k < kNotesPerVoice; ++k) {
      const int column = kFirstNote + k;
      ScoreCell& c = ScoreGrid.At(column, 23, row);
      c.SymbolCode = -1;
      c.DegreeBit = static_cast<std::uint8_t>(1 << ((k + row) % 7));
      c.ValueCode = 48;
      ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode = 1;
    }
  PlaySpeed = 4;
}

void BM_PlayDenseScore(benchmark::State& state) { test::MeasureDensePlay(state, &MakeDenseScore, kVoices, kNoteMs); }
BENCHMARK(BM_PlayDenseScore)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lor
