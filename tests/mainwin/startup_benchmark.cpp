// The start of each program itself, Lornum and Lorstaff, from the process
// start to a shown main window with an empty score, and out again: the
// program is run offscreen and told to quit once its window is up.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/mainwin/ProgramProcess.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Scratch folders for the program's side files and the desktop
// registration; the synthesizer's output file lands in the working folder.
// Removed when the benchmark program ends. It is the runtime folder too,
// which must be private, as a new temporary folder is.
struct Scratch {
  lor::test::TempFolder folder{"lor_startup_bench"};
  fs::path path = folder.path();
  Scratch() {
    for (const char* sub : {"data", "xdg-data", "xdg-config"}) fs::create_directories(path / sub);
  }
};

fs::path ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

// Runs the program once; its exit status, or -1 when it did not exit.
int RunProgramOnce(const std::string& name) {
  const fs::path folder = ScratchFolder();
  return lor::test::RunBuiltProgram(name, folder,
                                    {"LOR_DATA_DIR=" + (folder / "data").string(),
                                     "XDG_DATA_HOME=" + (folder / "xdg-data").string(),
                                     "XDG_CONFIG_HOME=" + (folder / "xdg-config").string(), "HOME=" + folder.string()});
}

void BM_StartsToAShownWindow(benchmark::State& state, const char* name) {
  // The first start registers the file types and writes the side files;
  // every later start is the everyday one.
  if (RunProgramOnce(name) != 0) {
    state.SkipWithError("the program did not start and quit cleanly");
    return;
  }
  for (auto _ : state) {
    if (RunProgramOnce(name) != 0) {
      state.SkipWithError("the program did not start and quit cleanly");
      break;
    }
  }
}
BENCHMARK_CAPTURE(BM_StartsToAShownWindow, Lornum, "Lornum")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartsToAShownWindow, Lorstaff, "Lorstaff")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
