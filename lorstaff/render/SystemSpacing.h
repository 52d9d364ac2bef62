// Lorstaff's spacing of its systems before a page of the piece is drawn
// (print, preview, its picture, the page tools); the editing screen keeps
// the columns as they stand, one for each entered note. The columns
// of a system are the score's and stay so; where the notes of a system
// (their heads with their accidentals, dots and flags, and the bar lines)
// stand closer on the columns than the page allows, the columns are moved:
// those gaps widen and take the room from gaps wider than their values
// need, so that the system still ends where it ends. The gaps then follow
// the values: notes of one value in the system stand equally far apart, a
// longer note never has less room than a shorter one, and the room grows
// with the square root of the value. A system whose columns already keep
// the notes apart stands as it is, and so do the empty bars after the
// last note. Ties keep room for their two staff spaces.
//
// The moves are kept in the occupancy cells (slot 46) of the system's rows
// as column offsets, are never saved, and are made anew for the systems of
// every page drawn. The page's drawing reads them through ColumnToX and
// FractionalColumnToX; on the editing screen they count for nothing, so a
// click there finds the column drawn.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Lays out the systems of the display rows first .. first + count - 1
// while pages are drawn.
void SpaceShownSystems(std::int32_t first, std::int32_t count);

// Lays out the system of the grid row.
void SpaceSystem(std::int32_t row);

// How far the column of the row is moved on a page, in columns (0 for a
// column not moved, and on the editing screen).
float ColumnShift(std::int32_t column, std::int32_t row);

}  // namespace lor::lorstaff
