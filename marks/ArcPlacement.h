// Ties, slurs and tuplets on staff rows are placed with two clicks: the
// first writes the head item, the second the tail item (opening the slur
// editor in between). Arcs can later be turned up or down.
#pragma once

#include <cstdint>

namespace lor {

// Each program defines these: lornum/marks/ArcPlacement.cpp.
// First click. -1 when a head was placed, 0 when no arc tool is armed.
std::int16_t PlaceArcStart(int column, int slot, int row);
// Second click. -2 when the tail was placed (the click is finished), 0
// otherwise. The caller has opened the undo step; both ends are recorded.
std::int16_t PlaceArcEnd(int column, int slot, int row);
// Turns the arc item of the cell up or down as one undoable change.
void FlipArcDirection(int column, int slot, int row);

}  // namespace lor
