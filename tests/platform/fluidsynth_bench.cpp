// Starting the built-in synthesizer and closing it again while its
// SoundFont still loads on the worker thread: closing must not wait for the
// load, so this stays far below the time a whole load takes
// (BM_SoundFontWholeLoad beside it).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/MidiOutFluidSynth.h"

#include <benchmark/benchmark.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

const char* SoundFont() {
  for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    if (fs::exists(path)) return path;
  return nullptr;
}

std::unique_ptr<FluidSynthEngine> Start(benchmark::State& state) {
  const char* soundFont = SoundFont();
  if (soundFont == nullptr) {
    state.SkipWithError("no SoundFont installed");
    return nullptr;
  }
  setenv("LOR_SOUNDFONT", soundFont, 1);
  int status = -1;
  std::string error;
  auto engine = FluidSynthEngine::Start(false, &status, &error);
  unsetenv("LOR_SOUNDFONT");
  if (!engine) state.SkipWithError(error.c_str());
  return engine;
}

void BM_EngineGoneWhileLoading(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = Start(state);
    if (!engine) break;
    const std::uint8_t program[2] = {0xC0, 5};
    engine->Send(program, 2);
  }
}
BENCHMARK(BM_EngineGoneWhileLoading)->Unit(benchmark::kMillisecond);

void BM_SoundFontWholeLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = Start(state);
    if (!engine) break;
    engine->WaitLoaded();
  }
}
BENCHMARK(BM_SoundFontWholeLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lor
