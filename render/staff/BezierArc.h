// Slurs and ties of staff rows as cubic Bezier curves (DrawBezierArc): the
// four points from the two ends and the arc item's shape values, and the
// strokes that draw them thicker in the middle than at the ends. Both
// programs draw their staff rows' curves through this; Lorstaff fills its
// curves as crescents, as engravers draw ties and slurs.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/Surface.h"

namespace lor {

// The shape values of an arc item: A1 and A2 turn the control points from
// the chord (radians; y grows downward, so a small negative turn lifts a
// point), L1 and L2 set their distance as fractions of the chord.
struct ArcShapeValues {
  double a1 = 0, l1 = 0, a2 = 0, l2 = 0;
};

// Head, first control point, second control point, tail; screen pixels.
using BezierPoints = std::array<PixelPoint, 4>;

// The curve from startColumn at height startY to endColumn at endY (twips);
// columnX gives the twips of a fractional column on the row. Ends more than
// one column apart are drawn 0.35 column inside them, bent by the chord of
// the full ends. Nothing when both ends fall on the same pixel column.
std::optional<BezierPoints> BezierArcPoints(float startColumn, double startY, float endColumn, double endY,
                                            const std::function<double(float)>& columnX, const ArcShapeValues& shape);

// The shape of a tie spanning that many twips, above or below its notes:
// an arch a fifth of its span high, but no flatter than a third of a staff
// space (a short tie stays a curve) and no higher than a staff space.
ArcShapeValues TieArcShape(double spanTwips, bool above);

// The shape a slur takes where none was given: bent above or below the
// line joining its ends.
ArcShapeValues DefaultSlurShape(bool above);

// A point of the page in twips.
struct TwipPoint {
  double x = 0, y = 0;
};

// A curve's middle line in twips: its ends and its two control points.
struct ArcCurve {
  TwipPoint from, control1, control2, to;
};

// The curve between two ends bent by an arc item's shape values, as
// BezierArcPoints bends it, without pulling its ends in.
ArcCurve ShapedArcCurve(TwipPoint from, TwipPoint to, const ArcShapeValues& shape);

// A level-headed arch between two ends that rises `rise` twips above the
// line joining them at its middle (below it when `above` is false).
ArcCurve ArchedArcCurve(TwipPoint from, TwipPoint to, double rise, bool above);

// The curve with its middle at least `rise` twips above the middle of the
// line joining its ends (below it when `above` is false).
ArcCurve ArcWithLeastRise(const ArcCurve& curve, double rise, bool above);

// The height of the curve's middle line at x, twips, between its ends
// (the curve is taken as rising and falling once, left to right).
double ArcCurveYAt(const ArcCurve& curve, double x);

// The thickness of a tie or slur in its middle, twips: a fifth of a staff
// space.
double ArcMiddleThickness();

// Fills the curve on the target as a crescent: `thickness` twips thick in
// its middle and tapering to a hairline at its ends, in the target's own
// pixels (its twips per pixel), in the fore colour.
void FillArcCrescent(Surface& target, const ArcCurve& curve, double thickness);

// Strokes the curve on a target. On a picture it goes twice, the second
// time with the control points one pixel lower, in a one-pixel pen. On the
// printer (points scaled from screen pixels to its pixels) it goes five
// times, the control points 3 twips lower each time, in the printer's
// current pen.
void StrokeBezierArc(Surface& target, const BezierPoints& points);

}  // namespace lor
