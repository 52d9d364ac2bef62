#pragma once
// Shared set-up of Lorstaff's score-core tests: Lorstaff's start-up
// defaults once, a new score and a scratch folder for every test, no
// dialog answers left over.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/Startup.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/core/dense_score_support.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {

class StaffScoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallEngineHooks(); }

  void SetUp() override {
    // The faces the start-up sets before InitGlobals, and the options as a
    // fresh start has them before its defaults: no case inherits one that
    // the case before it switched.
    TextFontFace = "宋体";
    DigitFontFace = "黑体";
    Settings = SettingsArray{};
    InitGlobals();
    ResetScore();
    // As the new-score command does: ResetScore keeps the voices' notation.
    ResetVoiceNotation(NewScoreNotation);
    dialogs::ClearQueue();
    dialogs::ClearAsked();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  static std::string Fixture(const std::string& name) {
    return std::string(LOR_SOURCE_DIR) + "/tests/lorstaff/core/fixtures/" + name;
  }

  const test::TempFolder folder_{"lorstaff_core"};
  const std::filesystem::path dir_ = folder_.path();
};

}  // namespace lor
