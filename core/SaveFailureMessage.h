#pragma once
// The message a failed save shows: its first line names the real reason
// (a write-protected file, a folder the user may not write in, a full or
// read-only disk, a name too long …), the next what the user can do about
// it.
#include <string>

#include "platform/AtomicFile.h"

namespace lor {

// `path` is the file that was to be written; `detail` the system's own
// words, shown only when the failure is of no kind the message knows;
// `oldFileKept` whether a file stood at `path` before (a failed save
// leaves it as it was).
std::string SaveFailureMessage(WriteFailure failure, const std::string& path, const std::string& detail,
                               bool oldFileKept);

}  // namespace lor
