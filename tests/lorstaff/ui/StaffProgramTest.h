// A test suite of Lorstaff's whole program: every test starts it through its
// real start sequence, in a scratch home, and closes it at the end.
#pragma once

#include "tests/mainwin/ProgramRun.h"

namespace lor::test {

inline constexpr char kStaffProgram[] = "/usr/bin/Lorstaff";
inline constexpr char kStaffProgramHomeVariable[] = "LOR_STAFF_PROGRAM";
inline constexpr char kStaffProgramHomeName[] = "staff_program";
// The name Lorstaff's screenshots and window checks go under.
inline constexpr char kStaffProgramName[] = "lorstaff";

using StaffProgramTest = ProgramTest<kStaffProgram, kStaffProgramHomeVariable, kStaffProgramHomeName>;

}  // namespace lor::test
