// Lorstaff's arc geometry (DrawArcs, DrawBezierArc): one arc request between
// two points of a shown row becomes a flattened circular arc (tuplets), a
// straight bracket with end ticks, a plain line, or a Bezier curve (slurs
// and ties), filled as a crescent. Arcs and lines go to the main window
// and, while printing, once more to the print target; curves go to the
// print target while printing, else to the main window.
#pragma once

#include <cstdint>

#include "render/staff/BezierArc.h"

namespace lor::lorstaff {

// Arc kinds of a request.
inline constexpr std::int16_t kArcTupletArch = 0;  // flattened circular arc
inline constexpr std::int16_t kArcCurve = 2;       // Bezier curve (1 and 6 too)
inline constexpr std::int16_t kArcBracket = 3;     // ticks at both ends
inline constexpr std::int16_t kArcOpenBracket = 4; // tick at the start only
inline constexpr std::int16_t kArcLine = 5;        // no ticks

// The pen of the arches, brackets and lines on the print target, and of
// the line that joins a system's staves: three dots of a printer of 300
// dots an inch, as wide on a finer one; on the preview (kind 4) a quarter
// of that, which rounds to a pixel.
int PrintedArcPen();

// Draws a tie's or slur's curve, given in twips, as a crescent: on the
// print target while printing, else on the main window.
void DrawArcCurve(const ArcCurve& curve);

// Draws the request from (startColumn, startSlot) to (endColumn, endSlot)
// on a display row. The columns are fractional grid columns and may be
// moved: a start before the first note column by half a column (arcs and
// brackets), both ends one column inward while the score is beautified
// (curves). Returns the height of an arc or bracket in slots, 0 for curves
// and for a request that draws nothing.
float DrawArcs(float& startColumn, double startSlot, float& endColumn, double endSlot, std::int32_t displayRow,
               std::int16_t kind, const ArcShapeValues& shape);

}  // namespace lor::lorstaff
