#pragma once
// Shared set-up of the score-file tests: program defaults once, a new score
// and a scratch folder for every test, no dialog answers left over.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {

class ScoreFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }

  void SetUp() override {
    ResetScore();
    // The background picture is the program's, not the score's: a new
    // score keeps the one a case before chose. Each case starts as a
    // program that never had one.
    PathVariants[kPathBackgroundPicture].clear();
    dialogs::ClearQueue();
    dialogs::ClearAsked();
  }

  static std::string Fixture(const std::string& name) {
    return std::string(LOR_SOURCE_DIR) + "/tests/lornum/core/fixtures/" + name;
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  const test::TempFolder folder_{"lor_scorefile"};
  const std::filesystem::path dir_ = folder_.path();
};

}  // namespace lor
