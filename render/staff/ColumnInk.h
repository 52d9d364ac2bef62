// How far the ink of the notes and rests of a column of a staff system
// reaches either side of the column's x: heads (a whole note's is wider),
// heads set beside a stem, accidentals, ledger lines, dots and the flag of
// an unbeamed stem up, at the size of grace notes for grace notes. A
// whole-bar rest, drawn in the middle of its bar, takes no room in its
// column.
#pragma once

namespace lor {

struct ColumnReach {
  double left = 0, right = 0;  // twips, both at least 0
  // The reach of the heads and their ledger lines alone: without the
  // accidentals on the left, the dots and flags on the right; and the
  // reach on the right without the flags.
  double headsLeft = 0, headsRight = 0, unflaggedRight = 0;
  bool any = false;            // the column holds a note or rest
};

// On the staff of the row.
ColumnReach StaffColumnReach(int column, int row);
// Over the staff rows of the row's system.
ColumnReach SystemColumnReach(int column, int row);
// Widens `reach` to hold `staff` too: the reach over both.
void WidenReach(ColumnReach& reach, const ColumnReach& staff);

}  // namespace lor
