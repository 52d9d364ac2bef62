// Converting texts made mostly of characters the code page refuses, both
// ways: grows linearly with their number (the fitted complexity is printed
// as O(N)); a conversion that restarted at every refused character took
// seconds for 64,000 of them.
#include <string>

#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

namespace lor {
namespace {

void BM_ConvertRefusedCharacters(benchmark::State& state) {
  std::string emoji, damaged;
  for (int i = 0; i < state.range(0); ++i) {
    emoji += "\xF0\x9F\x8E\xB5";
    damaged += "\xFF\xFF";
  }
  for (auto _ : state) {
    std::size_t replaced = 0;
    benchmark::DoNotOptimize(Utf8ToGbk(emoji, &replaced));
    benchmark::DoNotOptimize(GbkToUtf8(damaged, &replaced));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertRefusedCharacters)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace lor
