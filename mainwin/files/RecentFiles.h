#pragma once
// The five most recent scores, kept in "savefilej.ini" in the program
// folder, one quoted path a line; a free slot holds "空 白".
#include <filesystem>
#include <string>

namespace lor {

std::filesystem::path RecentFilesPath();

// Both spellings of the free-slot text count as free.
bool IsFreeRecentSlot(const std::string& entry);

// Reads the list file into RecentFiles entries 1..5. A missing or damaged
// file leaves the list as it was; lines beyond the fifth are ignored.
void Savefilelist();

// Moves `path` to entry 1 (an entry 2..5 equal to it is taken out first,
// otherwise entry 5 drops off) and rewrites the list file. False when the
// file could not be written; the list in memory has changed anyway.
bool Savefilechange(const std::string& path);

}  // namespace lor
