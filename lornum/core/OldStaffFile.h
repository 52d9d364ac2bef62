// Steps of Lornum's import of old staff files: the old codes in current
// terms, the re-flow of the 81-column rows and the name of the converted
// file.
#pragma once

#include <string>

namespace lor::lornum {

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

}  // namespace lor::lornum
