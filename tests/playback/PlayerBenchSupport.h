// Plays a dense score on the real clock into a timing sink and reports
// how far each note-on was sent from its schedule, and the share of one
// core the player used while playing. Each program's benchmark brings its
// own score.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sys/resource.h>
#include <vector>

#include "core/MidiPorts.h"
#include "platform/MidiOut.h"
#include "playback/PlayClock.h"
#include "playback/PlayCommands.h"

#include <benchmark/benchmark.h>

namespace lor::test {

inline double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// makeScore writes a score whose voices 0..voices-1 (on channels 0..voices-1)
// each play a note every noteMs from the start.
inline void MeasureDensePlay(benchmark::State& state, void (*makeScore)(), int voices, double noteMs) {
  RecordingMidiSink sink;
  SetMidiOutTestSink(&sink);
  SetPlayTimeSource(nullptr);
  SetPlayYield(nullptr);
  std::vector<double> errors;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    makeScore();
    OpenMidiOut();
    sink.Clear();
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    PlayOrStop();
    cpu += CpuSeconds() - cpu0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    CloseMidiOut();

    std::vector<std::vector<double>> onTimes(static_cast<std::size_t>(voices));
    for (const MidiMessage& m : sink.Messages())
      if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] > 0 && (m.bytes[0] & 0x0F) < voices) {
        // The notes of a chord start one column: it counts once, even when
        // their sends fall into two milliseconds.
        std::vector<double>& times = onTimes[m.bytes[0] & 0x0F];
        const double t = static_cast<double>(m.timeMs);
        if (times.empty() || t - times.back() >= noteMs / 2) times.push_back(t);
      }
    // Nothing is sent before it is due, so the earliest message relative to
    // the schedule marks the schedule's start; the others' lateness counts.
    double start = 1e300;
    for (const auto& times : onTimes)
      for (std::size_t k = 0; k < times.size(); ++k) start = std::min(start, times[k] - k * noteMs);
    for (const auto& times : onTimes)
      for (std::size_t k = 0; k < times.size(); ++k) {
        errors.push_back(std::fabs(times[k] - (start + k * noteMs)));
      }
  }
  SetMidiOutTestSink(nullptr);
  std::sort(errors.begin(), errors.end());
  const double p99 = errors.empty() ? 0 : errors[std::min(errors.size() - 1, errors.size() * 99 / 100)];
  state.counters["notes"] = static_cast<double>(errors.size());
  state.counters["p99_error_ms"] = p99;
  state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
}

}  // namespace lor::test
