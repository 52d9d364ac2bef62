// A play loop yields on every pass (DoEvents): it must not keep a core busy,
// yet pass often enough for the play clock. Reports the share of a core the
// loop used and its passes a second.
#include <chrono>
#include <ctime>

#include "platform/EventLoop.h"

#include <benchmark/benchmark.h>

namespace lor {
namespace {

void BM_YieldingLoop(benchmark::State& state) {
  double cpu = 0, wall = 0, passes = 0;
  for (auto _ : state) {
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) DoEvents();
    cpu += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    passes += 100;
  }
  state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
  state.counters["passes_per_s"] = wall > 0 ? passes / wall : 0;
}
BENCHMARK(BM_YieldingLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lor
