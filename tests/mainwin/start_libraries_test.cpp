// The start of each program does not load the print service's library,
// with the thirty libraries it needs: it comes when the program first
// prints. Nor does the program load the synthesizer's library before its
// own code runs: that comes on the worker thread that starts the
// synthesizer beside the making of the window. Each library loaded before
// the program runs is mapped, relocated and paged in on the way to the
// window. Read from the dynamic loader's own record of the files it loaded
// (LD_DEBUG=files) during an everyday start.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/mainwin/ProgramProcess.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace lor {
namespace {

class StartLibraries : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    for (const char* sub : {"data", "xdg-data", "xdg-config"}) fs::create_directories(folder_ / sub);
  }

  int Run(std::vector<std::string> extra) {
    extra.push_back("LOR_DATA_DIR=" + (folder_ / "data").string());
    extra.push_back("XDG_DATA_HOME=" + (folder_ / "xdg-data").string());
    extra.push_back("XDG_CONFIG_HOME=" + (folder_ / "xdg-config").string());
    extra.push_back("HOME=" + folder_.string());
    return test::RunBuiltProgram(GetParam(), folder_, extra);
  }

  // What the loader wrote about the files it loaded in one start.
  std::string LoadedFiles() {
    const fs::path log = folder_ / "loader";
    if (Run({"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + log.string()}) != 0) return {};
    std::string text;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;
      std::ifstream in(entry.path());
      std::stringstream all;
      all << in.rdbuf();
      text += all.str();
    }
    return text;
  }

  const test::TempFolder scratch_{"lor_start_libraries"};
  const fs::path folder_ = scratch_.path();
};

TEST_P(StartLibraries, AnEverydayStartLeavesThePrintLibraryOut) {
  // The first start registers the file types and stores the splash picture
  // that every later start shows.
  ASSERT_EQ(Run({}), 0);
  const std::string loaded = LoadedFiles();
  ASSERT_NE(loaded.find("libQt6Widgets"), std::string::npos) << "no record of the start's libraries";
  EXPECT_EQ(loaded.find("libcups.so"), std::string::npos) << "the print library loaded at start";
}

TEST_P(StartLibraries, TheSoundLibrariesComeOnceTheProgramRuns) {
  ASSERT_EQ(Run({}), 0);
  const std::string loaded = LoadedFiles();
  const std::size_t running = loaded.find("transferring control:");
  ASSERT_NE(running, std::string::npos) << "no record of the program's start";
  const std::string beforeMain = loaded.substr(0, running);
  ASSERT_NE(beforeMain.find("libQt6Widgets"), std::string::npos) << "no record of the start's libraries";
  for (const char* library : {"libfluidsynth.so", "libpulse.so", "libSDL2", "libsndfile.so", "libinstpatch"})
    EXPECT_EQ(beforeMain.find(library), std::string::npos) << library << " loaded before the program ran";
  EXPECT_NE(loaded.find("libfluidsynth.so", running), std::string::npos) << "the start opened no synthesizer";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, StartLibraries, ::testing::Values("Lornum", "Lorstaff"));

}  // namespace
}  // namespace lor
