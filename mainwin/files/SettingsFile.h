#pragma once
// "rira.ini" in the program folder: the user's options between runs, one
// line of 39 items, and the flag that tells the next start whether this run
// ended normally.
#include <filesystem>

namespace lor {

std::filesystem::path SettingsFilePath();

// Reads the file into the options. A missing or damaged file is not an
// error: values the reading did not reach keep what they had, and the
// extension-line colour is taken only from a complete line.
void Loadini();
// Writes the options with the running flag 0 (a normal end) or 1 (running).
// A folder that cannot be written leaves the old file as it was; false
// then, and the user is told (once in the run).
bool Saveini();
bool Saveini1();

}  // namespace lor
