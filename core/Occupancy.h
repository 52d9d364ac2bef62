// The occupancy counter of a column (the SymbolCode of its slot-46 cell)
// counts the symbols standing in that column of the row: it rises when an
// empty cell is filled and falls when a cell is emptied, never below 0.
#pragma once

#include <cstdint>

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"

namespace lor {

void RaiseOccupancy(int column, int row);
void LowerOccupancy(int column, int row);
// 0 outside the grid. Inline: scans of a row ask it for every column.
inline std::int16_t OccupancyOf(int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return 0;
  return ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode;
}

// Writes the code into the cell of (column, row), counting the cell in when
// it was empty; a code of 0 empties it, counting it out.
void PutSymbol(ScoreCell& cell, std::int16_t code, int column, int row);
void EmptySymbol(ScoreCell& cell, int column, int row);

}  // namespace lor
