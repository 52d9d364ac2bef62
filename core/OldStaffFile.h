// Scores of the old staff program ("zuz#2.5": rows of 81 note columns,
// six-number cell records with the old symbol codes), and their import.
#pragma once

#include <string>

namespace lor {

// The first item of an old staff file.
inline constexpr const char* kOldStaffTag = "zuz#2.5";
// Note columns of a row in the old program.
inline constexpr int kOldStaffColumns = 81;

// 1 when the file's first item is exactly "zuz#2.5", else 0 (also when the
// file cannot be read; the normal loader then reports that).
int IsZuz25File(const std::string& path);

// Converts the old file at `path`, saves the result as the name with
// "2005" before the extension (asking before replacing an existing file),
// reloads it and tells the user what to check by hand. On return `path`
// holds the name of the new file, or is empty when the converted score
// stayed unsaved in memory. False when the file is not an old staff file
// or cannot be read: then nothing has changed.
bool ImportOldStaffFile(std::string& path);

// The new file's name: "2005" inserted before the extension, whatever its
// case; ".mus" added when the name has none.
std::string ConvertedFileName(const std::string& path);

// Stem side and beam role (1 start, 2 inside, 3 end) of an old note code.
int OldCodeBeamRole(int oldCode);
int OldCodeStemUp(int oldCode);

// Each program defines these: lornum/core/OldStaffFile.cpp.
//
// The current SymbolCode of an old code.
int NormaliseOldNoteCode(int oldCode);
// Converts the grid of 81-column rows just read into rows of the
// edition's width, keeping each staff row's clef and key.
void NormaliseImportedLayout();

}  // namespace lor
