#pragma once
// Conversions of cells read from older score files to the current codes.

#include "core/ScoreGrid.h"

namespace lor::lornum {

// Old files keep a note's duration as a mark one slot below it (slots 0, 6,
// 12, 18, 24) and leave ValueCode 0 for a quarter note; move the duration
// into the note and empty the mark.
void UpgradeOldDurationMark(CellGrid& grid, int column, int slot, int row);

// Old files keep grouped notes at slot 23 as codes 1..3; make them numbered
// notes with the matching group role.
void UpgradeOldBeamNote(CellGrid& grid, int column, int slot, int row);

}  // namespace lor::lornum
