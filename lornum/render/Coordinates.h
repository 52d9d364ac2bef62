// Lornum's row-head and column geometry behind the conversions of
// render/Coordinates.h.
#pragma once

#include <cstdint>

namespace lor::lornum {

// The row head: the clef and the widest key signature of the system; on
// the first system of a score with a staff row shown there, also room for
// the time signature the staff's head shows, and for an accidental of a
// staff note in the first note column a staff space clear of the head,
// or for a tie from the system before to reach it (RowHeadRoom.h). The
// cells keep their columns.
double HeaderWidth(std::int32_t row);
// True for the rows of the first system when a staff row is shown there.
bool ShowsStaffMetre(std::int32_t row);
// Whether any note column of the row is drawn off its place (see
// AccidentalRoom.h).
bool RowHasNudgedColumns(std::int32_t row);

}  // namespace lor::lornum
