// The family name of the programs' own music font that draws notes, digits
// and marks (the palettes' symbol sets are Lorfontw2 and Lorfontw3).
#pragma once

namespace lor {

inline constexpr const char* kMusicFace = "Lorfontw1";

}  // namespace lor
