// Plays a dense four-voice staff score on the real clock into a timing sink
// and reports how far each note-on was sent from its schedule, and the
// share of one core the player used while playing.
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"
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

// Four treble staves per system, sixteenths climbing and falling, each voice
// a chord of two notes so that every column sends several messages.
void MakeDenseStaffScore() {
  test::MakeBenchScore(kVoices, kVoices * kSystems, kFirstNote, kNotesPerVoice + 1, 240);
  Settings[si::NormalLengthRatio] = 0.875f;
  Settings[si::CheckpointInterval] = 15;
  Settings[si::FollowPlayback] = 1;
  VoiceNotation.fill(2);
  for (int row = 0; row < kVoices * kSystems; ++row) {
    ScoreCell& head = ScoreGrid.At(FirstColumn, kHeadCellSlot, row);
    head.SymbolCode = kCodeKeySignature;
    ScoreGrid.At(FirstColumn, kSlotOccupancy, row).SymbolCode = 1;
    for (int k = 0; k < kNotesPerVoice; ++k) {
      const int column = kFirstNote + k;
      const int slot = 20 + (k + row) % 7;
      for (int s : {slot, slot + 4}) {
        ScoreCell& c = ScoreGrid.At(column, s, row);
        c.SymbolCode = kCodeStaffNote;
        c.ValueCode = 48;
      }
      ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode = 2;
    }
  }
  PlaySpeed = 4;
}

void BM_PlayDenseStaffScore(benchmark::State& state) {
  test::MeasureDensePlay(state, &MakeDenseStaffScore, kVoices, kNoteMs);
}
BENCHMARK(BM_PlayDenseStaffScore)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lor
