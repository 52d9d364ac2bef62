// The column width under a circular arch (`DrawArcs`: numbered slurs, ties
// and tuplet arches of both programs): the arch is laid out in columns and
// drawn in twips, and its columns are as wide as the row's own, which the
// row head, the first system's indent and the room made for accidentals
// set, not the nominal column width.
#pragma once

#include <cstdint>

namespace lor {

// Twips per column between the points where the drawn part of an arch from
// column `from` to column `to` of the row joins it: its two ends; for a
// half arch (from the row before when `from` lies before the first note
// column, on to the next when `to` lies past the last column) its centre,
// 0.1 column left of the middle, and its one real end. 0 when those points
// coincide.
double ArcColumnPitch(double from, double to, std::int32_t row);

}  // namespace lor
