// The room a staff row's head takes before the system's first note column:
// its clef and the widest key of the system, on the first system the time
// signature (RowStartSymbols.h), and room for an accidental of a note in
// the first note column, a staff space clear of all that. Lengths are
// twips at 100 %; `scale` is the zoom they are drawn at.
#pragma once

#include <cstdint>

namespace lor {

// Where the clef, or the widest key after it, ends: from the row's start.
double StaffHeadKeyEnd(int keys);

// How much more the first system's head takes for its time signature than
// the head of the systems after it: a gap after the key (or the clef), the
// digits, then a staff space and half a head before a note's head in the
// first note column, less what the column and the head's tail give.
double StaffHeadMetreRoom();

// How much more the head takes, beyond `header` (twips, drawn), for the
// accidental of a note in the system's first note column to stand a staff
// space clear of the head's ink; the note columns narrow by a share of it,
// which it makes up for. `metre` when the head shows the time signature.
double StaffHeadAccidentalRoom(std::int32_t row, double header, double scale, bool metre);

}  // namespace lor
