#pragma once
// The five most recent scores, kept in "savefilej.ini" (Lornum) or
// "savefilew.ini" (Lorstaff) in the program folder as a recent list
// (core/RecentList.h).
#include <filesystem>
#include <string>

#include "core/RecentList.h"

namespace lor {

// Each program defines this: lornum/core/ProgramFileNames.cpp, lorstaff/core/ProgramFileNames.cpp.
// The name of the scores' list file in the program folder.
const char* RecentScoresFileName();

std::filesystem::path RecentFilesPath();

// The scores' list: RecentFiles and its file.
void Savefilelist();
bool Savefilechange(const std::string& path);

}  // namespace lor
