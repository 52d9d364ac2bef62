// The room a staff row's head takes before the system's first note column:
// its clef and the widest key of the system, on the first system the time
// signature (RowStartSymbols.h), and room for an accidental of a note in
// the first note column, a staff space clear of all that, or for a tie
// coming from the system before to reach that note. Lengths are twips at
// 100 %; `scale` is the zoom they are drawn at.
#pragma once

#include <cstdint>

#include "core/ScoreCell.h"

namespace lor {

// Where the clef, or the widest key after it, ends: from the row's start.
double StaffHeadKeyEnd(int keys);

// How much more the first system's head takes for its time signature than
// the head of the systems after it: a gap after the key (or the clef), the
// digits, then a staff space and half a head before a note's head in the
// first note column, less what the column and the head's tail give.
double StaffHeadMetreRoom();

// Where the head's ink ends, from the row's start: the key (or the clef),
// and after it the time signature when `metre`.
double StaffHeadInkEnd(std::int32_t row, bool metre);

// A tie or slur broken at a system's end starts again this far after the
// row head's ink.
inline constexpr double kArcAfterRowHead = 60.0;

// How much more the head takes, beyond `header` (twips, drawn), for what a
// note in the system's first note column carries: its accidental a staff
// space clear of the head's ink, a tie from the system before at least two
// staff spaces long from after the head to the note (and its accidental).
// The note columns narrow by a share of it, which it makes up for. `metre`
// when the head shows the time signature; `tiedIn` tells a note tied from
// the system before (none when null).
double StaffHeadFirstNoteRoom(std::int32_t row, double header, double scale, bool metre,
                              bool (*tiedIn)(const ScoreCell&) = nullptr);

}  // namespace lor
