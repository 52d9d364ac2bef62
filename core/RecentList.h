#pragma once
// A list of the five most recent files, kept in a file of its own, one
// quoted path a line; a free slot holds "空 白". The scores' list
// (mainwin/files/RecentFiles.h) and the keyboard window's recordings are
// kept this way.
#include <array>
#include <filesystem>
#include <string>

namespace lor {

// Both spellings of the free-slot text count as free.
bool IsFreeRecentSlot(const std::string& entry);

// Entries 1..5 are the list, the most recent first; entry 6 stays free.
using RecentList = std::array<std::string, 7>;

// Reads a list file into entries 1..5. A missing file leaves the list as it
// was (false); a damaged one keeps the entries read before the damage;
// lines beyond the fifth are ignored.
bool ReadRecentList(const std::filesystem::path& file, RecentList& list);

// Moves `path` to entry 1 (an entry 2..5 equal to it is taken out first,
// otherwise entry 5 drops off) and rewrites the list file. False, with the
// reason in `why`, when the file could not be written; the list in memory
// has changed anyway.
bool PutFirstInRecentList(const std::filesystem::path& file, RecentList& list, const std::string& path,
                          std::string* why = nullptr);

}  // namespace lor
