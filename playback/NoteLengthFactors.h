// Length factors of notes that the player's compiler and the MIDI-file
// export compiler both apply: tuplets and numbered augmentation dots.
#pragma once

namespace lor {

// Length factor of a tuplet of 2..7 notes (2 in the time of 3, 3 in the
// time of 2, 4..7 in the time of 3 or 4); 0 for any other number.
double TupletFactor(int tupletNumber);
// True when the cell holds a numbered augmentation dot.
bool IsDotCell(int column, int slot, int row);
// Factor of the dot cells written right of a note: 1, 1.5 or 1.75.
double DotCellFactor(int column, int slot, int row);

}  // namespace lor
