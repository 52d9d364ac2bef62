// A process killed in the middle of writing a file, as a power cut or the
// user's "kill" leaves it: for the tests of what the next start finds.
#pragma once

#include <string_view>

namespace lor::test {

// The next write() of this process to a file whose path contains
// `pathPart` puts half of its bytes into the file, and the process is then
// killed with SIGKILL. Only the program that links KillDuringWrite.cpp
// has this; every other write goes to the kernel unchanged.
void KillDuringNextWriteTo(std::string_view pathPart);

}  // namespace lor::test
