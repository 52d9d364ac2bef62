// Beamed groups of role-coded notes (`DrawCodedBeamGroup`): notes whose
// SymbolCode carries their group role (-5 first, -3 inner, -2 last) get
// stems turned away from their note farthest from the middle line, and up
// to three beams at the stems' ends. The beam count comes from the note's
// DegreeBit byte: 4 or less none, 16 two, 32 three, any other one.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Draws the group that the cell at GroupAnchorCell (Settings 34, 35) of the
// row closes. Nothing when its first note lies more than 25 columns back
// or behind a note of another group.
void DrawCodedBeamGroup(std::int32_t row);

}  // namespace lor::lorstaff
