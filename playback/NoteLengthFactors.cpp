/*
 * Turns tuplet numbers and the dot cells right of a note into length multipliers.
 */
#include "playback/NoteLengthFactors.h"

#include "core/ScoreGrid.h"
#include "marks/TupletCount.h"

namespace lor {

double TupletFactor(int tupletNumber) {
  const TupletRatio ratio = TupletRatioOf(tupletNumber);
  return static_cast<double>(ratio.numerator) / ratio.denominator;
}

bool IsDotCell(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode == kCodeDot;
}

double DotCellFactor(int column, int slot, int row) {
  // A second dot counts only behind a first: a dot at column + 2 alone still gives 1.0.
  if (!IsDotCell(column + 1, slot, row)) return 1.0;
  return IsDotCell(column + 2, slot, row) ? 1.75 : 1.5;
}

}  // namespace lor
