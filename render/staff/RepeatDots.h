// The dots of a repeat sign on a staff (DrawRepeatDot), for the bar
// drawers of both programs: a filled disc half a staff space across, so
// that it reads as a dot on the screen and on paper at every size.
#pragma once

namespace lor {

class Surface;

// Twips at 100 % from the dot's centre to its edge.
inline constexpr double kRepeatDotRadius = 30;
// Twips at 100 % from a bar line to the centre of the dot beside it: more
// than a quarter of a staff space of white between the line and the dot,
// whatever pen the line is drawn with.
inline constexpr double kRepeatDotFromLine = 80;

// A dot centred on (x, y) twips, its radius scaled by `scale`.
void DrawRepeatDot(Surface& surface, double x, double y, double scale);

}  // namespace lor
