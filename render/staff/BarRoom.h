// Where a bar line of a staff system stands (BarLineX): in its column, or
// as far left of it as the note before it allows, so the note after it
// keeps a staff space from its figure (a stem down close to a bar line
// reads as a double bar, a head against a repeat's dots as a third dot).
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

// How far the figure of a bar code reaches left and right of the bar
// line's x, on the screen or on paper, whichever reaches further (twips
// at 100 %): a plain line its width, a double or closing line its second
// line, a repeat its dots as well.
struct BarReach {
  double left = 0, right = 0;
};
BarReach BarFigureReach(int code);

// The x in twips of the bar line in the column on the row's system.
double BarLineX(int column, int row);

}  // namespace lor
