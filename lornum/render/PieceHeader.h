// The piece header above the first row of a numbered score (DrawPieceHeader):
// the key in force, the metre and the tempo ("1=♭B  4/4  ♩=72") on one
// line, each clear of the one before it. A score with staff voices shows
// its tempo there too.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Called for every numbered row at its first note column; draws once, at
// the first row of the first system shown on the first page.
void DrawPieceHeader(std::int32_t displayRow, std::int32_t row);

// The top of the header's text line, twips: it follows the first row at
// every zoom and stands clear above the first row's marks. Leaves the
// header's font set.
std::int32_t HeaderLineTop();

}  // namespace lor::lornum
