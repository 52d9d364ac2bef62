// Where a bar line of a staff system stands (BarLineX): in its column, or
// as far left of it as the note before it allows, so the note after it
// keeps a staff space from it (a stem down close to a bar line reads as a
// double bar).
#pragma once

namespace lor {

// A closing thin-and-thick line (the final bar, an end repeat, Fine, D.S.,
// D.C.): the thick line a box half a staff space wide, three eighths of a
// space right of the thin line, whatever the resolution, so the pair
// never reads as two thin lines. The staff lines of the piece's end run
// into the box's right edge.
inline constexpr double kClosingGap = 45;
inline constexpr double kClosingThick = 60;
inline constexpr double kClosingBarWidth = kClosingGap + kClosingThick;

// The x in twips of the bar line in the column on the row's system.
double BarLineX(int column, int row);

}  // namespace lor
