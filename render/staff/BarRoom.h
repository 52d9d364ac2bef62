// Where a bar line of a staff system stands (BarLineX): in its column, or
// as far left of it as the note before it allows, so the note after it
// keeps a staff space from it (a stem down close to a bar line reads as a
// double bar).
#pragma once

namespace lor {

// The x in twips of the bar line in the column on the row's system.
double BarLineX(int column, int row);

}  // namespace lor
