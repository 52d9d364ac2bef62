// Tuplets on a staff row (`DrawStaffTuplet`): the count of a triplet or
// other tuplet stands on its notes' stem side, clear of stems, beams and
// staff: beyond the beam when one beam joins all its notes, else in the
// gap of a bracket that spans them from the first head to the last.
#pragma once

#include <optional>

#include "platform/Surface.h"

namespace lor {

// Draws the tuplet from the first column to the last on a staff row, for
// the voice of the first column's note. False, with nothing drawn, when
// the row is no staff or the first column holds no staff note: the
// caller then draws its own mark.
bool DrawStaffTuplet(int firstColumn, int lastColumn, int row, int displayRow, int count);

// The span (twips) and the top of the count and bracket of the tuplet
// whose first note stands in the column, when they stand above its notes;
// the count kept in that note (TupletNumber) says how many columns of
// notes it spans. Nothing for a column that starts no tuplet, or one whose
// count stands below.
struct TupletTop {
  double left = 0, right = 0, top = 0;
};
std::optional<TupletTop> StaffTupletTop(int firstColumn, int row, int displayRow);

// The ink (twips) of the count and of the bracket DrawStaffTuplet draws
// from the first column to the last, each where it stands: the count over
// the middle of the notes, the bracket, where there is one, from the first
// head to the last and back to its hooks' ends. Nothing where it draws
// none. The count is measured as the first note keeps it (TupletNumber),
// a 3 where it keeps none.
struct TupletInk {
  InkBox count;
  std::optional<InkBox> bracket;
};
std::optional<TupletInk> StaffTupletInk(int firstColumn, int lastColumn, int row, int displayRow);

}  // namespace lor
