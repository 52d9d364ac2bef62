// A test suite of Lornum's whole program: every test starts it through its
// real start sequence, in a scratch home, and closes it at the end.
#pragma once

#include "tests/mainwin/ProgramRun.h"

namespace lor::test {

inline constexpr char kNumberedProgram[] = "/usr/bin/Lornum";
inline constexpr char kNumberedProgramHomeVariable[] = "LOR_REAL_WINDOW";
inline constexpr char kNumberedProgramHomeName[] = "real_window";
// What the names of Lornum's screenshots start with.
inline constexpr char kNumberedScreenshotPrefix[] = "lornum";

using NumberedProgramTest = ProgramTest<kNumberedProgram, kNumberedProgramHomeVariable, kNumberedProgramHomeName>;

}  // namespace lor::test
