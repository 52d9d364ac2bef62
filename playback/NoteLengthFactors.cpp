#include "playback/NoteLengthFactors.h"

#include "core/ScoreGrid.h"

namespace lor {

double TupletFactor(int tupletNumber) {
  switch (tupletNumber) {
    case 2: return 1.5;
    case 3: return 2.0 / 3.0;
    case 4: return 3.0 / 4.0;
    case 5: return 4.0 / 5.0;
    case 6: return 4.0 / 6.0;
    case 7: return 4.0 / 7.0;
    default: return 0;
  }
}

bool IsDotCell(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode == kCodeDot;
}

double DotCellFactor(int column, int slot, int row) {
  if (!IsDotCell(column + 1, slot, row)) return 1.0;
  return IsDotCell(column + 2, slot, row) ? 1.75 : 1.5;
}

}  // namespace lor
