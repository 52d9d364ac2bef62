#pragma once
// The open dialog for a picture ("调入美景"): the score's background picture
// and the jukebox's scenery are chosen with it.
#include <string>

namespace lor {

// The chosen picture file; empty when cancelled.
std::string AskForPictureFile();

}  // namespace lor
