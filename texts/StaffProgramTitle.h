#pragma once
// Lorstaff's program title: its main window's caption, by which Lornum
// finds a Lorstaff that runs already.
namespace lor {

inline constexpr const char* kStaffProgramTitle = "Lorvane2005专业版";

}  // namespace lor
