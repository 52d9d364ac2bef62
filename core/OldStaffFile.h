// Scores of the old staff program ("zuz#2.5": rows of 81 note columns,
// six-number cell records with the old symbol codes). They are converted
// to the current cell codes, re-flowed into rows of the current width and
// saved as a current score file beside the old one, which stays untouched.
#pragma once

#include <string>

namespace lor {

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

// The old codes in current terms.
int NormaliseOldNoteCode(int oldCode);
int OldCodeBeamRole(int oldCode);
int OldCodeStemUp(int oldCode);

// Converts the grid of 81-column rows just read into rows of the current
// default width.
void NormaliseImportedLayout();

}  // namespace lor
