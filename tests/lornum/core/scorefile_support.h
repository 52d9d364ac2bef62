#pragma once
// Shared set-up of the score-file tests: program defaults once, a new score
// and a scratch folder for every test, no dialog answers left over.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/Initialisation.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

namespace lor {

class ScoreFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }

  void SetUp() override {
    ResetScore();
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    dir_ = std::filesystem::temp_directory_path() / ("lor_scorefile_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string Fixture(const std::string& name) {
    return std::string(LOR_SOURCE_DIR) + "/tests/lornum/core/fixtures/" + name;
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

}  // namespace lor
