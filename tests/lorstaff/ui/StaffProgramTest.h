// A test suite of Lorstaff's whole program: every test starts it through its
// real start sequence, in a scratch home, and closes it at the end.
#pragma once

#include <filesystem>

#include "core/Settings.h"
#include "tests/mainwin/ProgramRun.h"

#include <gtest/gtest.h>

namespace lor::test {

class StaffProgramTest : public testing::Test {
 protected:
  // The program folder and the desktop's folders of this test process.
  static std::filesystem::path Home() {
    static const std::filesystem::path folder = UseScratchFolder("LOR_STAFF_PROGRAM", "staff_program");
    return folder;
  }
  static void SetUpTestSuite() {
    PointProgramAt(Home());
    PrepareApplication();
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Home()); }

  void SetUp() override { StartProgram("/usr/bin/Lorstaff"); }
  void TearDown() override {
    Settings[si::ScoreModified] = 0;
    EndProgram();
  }
};

}  // namespace lor::test
