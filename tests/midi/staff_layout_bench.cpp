// The staff import's choice of columns (LayOutStaffImport) for four voices
// of N and 8N events: sixteenths, eighths, quarters and halves with bar
// lines, some with signs and grace notes, in bars of 4/4 and of 16/1 (each
// longer than a system). Its time grows with the events and no faster.
#include <benchmark/benchmark.h>

#include <vector>

#include "midi/StaffImportLayout.h"

namespace lor {
namespace {

std::vector<StaffLayoutEvent> FourVoices(int sixteenths, int barSixteenths) {
  constexpr int kSixteenth = 12;
  const int bar = barSixteenths * kSixteenth;
  std::vector<StaffLayoutEvent> events;
  for (const int step : {1, 2, 4, 8}) {
    for (int i = 0; i < sixteenths; i += step) {
      StaffLayoutEvent e;
      e.Position = static_cast<std::int64_t>(i) * kSixteenth;
      e.Signed = i % 7 == 0;
      e.Graces = i % 29 == 0 ? 1 : 0;
      events.push_back(e);
      if ((i + step) * kSixteenth % bar == 0) events.push_back({static_cast<std::int64_t>(i + step) * kSixteenth, true});
    }
  }
  return events;
}

void LayOutEachIteration(benchmark::State& state, int barSixteenths) {
  const std::vector<StaffLayoutEvent> events = FourVoices(static_cast<int>(state.range(0)), barSixteenths);
  StaffLayoutRoom room;
  room.LastColumn = 53;
  for (auto _ : state) benchmark::DoNotOptimize(LayOutStaffImport(events, room));
  state.SetComplexityN(state.range(0));
}

void BM_LayOutStaffImport(benchmark::State& state) { LayOutEachIteration(state, 16); }
BENCHMARK(BM_LayOutStaffImport)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LayOutStaffImportBarsOf16(benchmark::State& state) { LayOutEachIteration(state, 256); }
BENCHMARK(BM_LayOutStaffImportBarsOf16)->Arg(5120)->Arg(40960)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace lor
