// The geometry of ties, slurs, tuplet arcs, brackets and wedge strokes
// between two grid points of one row: arches as circle or ellipse segments,
// brackets and strokes as straight lines.
#pragma once

#include <cstdint>

namespace lor {

// Modes: 0 arch (tuplets, slurs), 1 arch (ties), 2 arch with a flat top
// for long spans (row-end halves), 3 bracket hooked at both ends, 4 bracket
// hooked at the left end, 5 plain stroke, 6 arch never flat nor raised.
// x1 moves half a column right when it lies before the first note column.
// Returns the rise of the arch in slots; 0 when nothing was drawn.
float DrawArcs(float& x1, double slot1, float x2, double slot2, std::int32_t displayRow, std::int32_t mode);

}  // namespace lor
