// Lorstaff's second road for old staff files (LoadOldStaffFile): any file
// whose first item begins with "zuz#" is read into a scratch grid and its
// notes are converted into numbered notes (degree, octave mark, duration
// line) on the staff grid, voice by voice, then re-flowed from rows of 81
// columns into rows of 57. Nothing is saved.
#pragma once

#include <string>

namespace lor::lorstaff {

// Converts the file into the current score, in place of it, and returns
// true. A file that cannot be read or is no old staff file is refused
// with a message and leaves the score as it was. A damaged record ends
// the reading; what was read is converted.
bool LoadOldStaffFile(const std::string& path);

}  // namespace lor::lorstaff
