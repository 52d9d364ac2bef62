// Scores of the old staff program ("zuz#2.5": rows of 81 note columns,
// six-number cell records with the old symbol codes), and their import.
#pragma once

#include <string>

namespace lor {

// The first item of an old staff file.
inline constexpr const char* kOldStaffTag = "zuz#2.5";

// 1 when the file's first item is exactly "zuz#2.5", else 0 (also when the
// file cannot be read; the normal loader then reports that).
int IsZuz25File(const std::string& path);

// Each program defines this: lornum/core/OldStaffFile.cpp.
// Converts the old file at `path`, saves the result as the name with
// "2005" before the extension (asking before replacing an existing file),
// reloads it and tells the user what to check by hand. On return `path`
// holds the name of the new file, or is empty when the converted score
// stayed unsaved in memory. False when the file is not an old staff file
// or cannot be read: then nothing has changed.
bool ImportOldStaffFile(std::string& path);

}  // namespace lor
