// Plays a dense four-voice score on the real clock into a timing sink and
// reports how far each note-on was sent from its schedule, and the share
// of one core the player used while playing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <sys/resource.h>
#include <vector>

#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/MidiOut.h"
#include "playback/PlayClock.h"
#include "playback/PlayCommands.h"

#include <benchmark/benchmark.h>

namespace lor {
namespace {

constexpr int kVoices = 4;
constexpr int kSystems = 2;
constexpr int kFirstNote = 4;
constexpr int kNotesPerVoice = 32;
constexpr double kNoteMs = 62.5;  // sixteenths at tempo 240

void MakeDenseScore() {
  Settings = SettingsArray{};
  FirstColumn = 2;
  FirstNoteColumn = kFirstNote;
  ColumnCount = kFirstNote + kNotesPerVoice + 1;
  Settings[si::VoiceCount] = kVoices;
  Settings[si::LastRow] = kVoices * kSystems - 1;
  Settings[si::NormalLengthRatio] = 0.875f;
  Settings[si::AccentFactor] = 1;
  Settings[si::CheckpointInterval] = 15;
  Settings[si::FollowPlayback] = 1;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, kVoices * kSystems + 16);
  VoiceNotation.fill(1);
  SettingsSet.Clear();
  SettingsSetEntry& e = SettingsSet[0];
  e.SetActive = 1;
  e.SetMeterNumerator = 4;
  e.SetMeterDenominator = 4;
  e.SetTempo = 240;
  for (int v = 0; v < SettingsSetEntry::kVoices; ++v) {
    e.SetBeatAccent[v] = 120;
    e.SetVolume[v] = 100;
  }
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

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_PlayDenseScore(benchmark::State& state) {
  RecordingMidiSink sink;
  SetMidiOutTestSink(&sink);
  SetPlayTimeSource(nullptr);
  SetPlayYield(nullptr);
  std::vector<double> errors;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    MakeDenseScore();
    OpenMidiOut();
    sink.Clear();
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    PlayOrStop();
    cpu += CpuSeconds() - cpu0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    CloseMidiOut();

    std::vector<std::vector<double>> onTimes(kVoices);
    for (const MidiMessage& m : sink.Messages())
      if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] > 0 && (m.bytes[0] & 0x0F) < kVoices)
        onTimes[m.bytes[0] & 0x0F].push_back(static_cast<double>(m.timeMs));
    // Nothing is sent before it is due, so the earliest message relative to
    // the schedule marks the schedule's start; the others' lateness counts.
    double start = 1e300;
    for (const auto& times : onTimes)
      for (std::size_t k = 0; k < times.size(); ++k) start = std::min(start, times[k] - k * kNoteMs);
    for (const auto& times : onTimes)
      for (std::size_t k = 0; k < times.size(); ++k) {
        errors.push_back(std::fabs(times[k] - (start + k * kNoteMs)));
      }
  }
  SetMidiOutTestSink(nullptr);
  std::sort(errors.begin(), errors.end());
  const double p99 = errors.empty() ? 0 : errors[std::min(errors.size() - 1, errors.size() * 99 / 100)];
  state.counters["notes"] = static_cast<double>(errors.size());
  state.counters["p99_error_ms"] = p99;
  state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
}
BENCHMARK(BM_PlayDenseScore)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lor
