/*
 * Keeps the symbol counter of a column in step with its cells: PutSymbol and EmptySymbol move it
 * only when a cell changes between empty and filled.
 */
#include "core/Occupancy.h"

#include "core/ScoreGrid.h"

namespace lor {

void RaiseOccupancy(int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return;
  ScoreCell& counter = ScoreGrid.At(column, kSlotOccupancy, row);
  if (counter.SymbolCode < INT16_MAX) ++counter.SymbolCode;
}

void LowerOccupancy(int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return;
  ScoreCell& counter = ScoreGrid.At(column, kSlotOccupancy, row);
  if (counter.SymbolCode > 0) --counter.SymbolCode;
}

void PutSymbol(ScoreCell& cell, std::int16_t code, int column, int row) {
  if (code == 0) {
    EmptySymbol(cell, column, row);
    return;
  }
  // Tested before the write, since replacing code 5 by 7 must leave the count alone.
  if (cell.SymbolCode == 0) RaiseOccupancy(column, row);
  cell.SymbolCode = code;
}

void EmptySymbol(ScoreCell& cell, int column, int row) {
  if (cell.SymbolCode != 0) LowerOccupancy(column, row);
  cell.SymbolCode = 0;
}

}  // namespace lor
