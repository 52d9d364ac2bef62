/*
 * Zeroes the symbol code of the block-mark slot in the rows up to LastRow.
 */
#include "core/BlockMarks.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor {

void ClearBlockMarks() {
  const int lastRow = Settings.Int(si::LastRow);
  for (int r = 0; r <= lastRow; ++r) {
    // A row whose mark line is not stored is skipped without walking its columns.
    if (!ScoreGrid.LineStored(kSlotBlockMark, r)) continue;
    for (int c = FirstColumn; c <= ColumnCount; ++c)
      if (ScoreGrid.InRange(c, kSlotBlockMark, r)) ScoreGrid.At(c, kSlotBlockMark, r).SymbolCode = 0;
  }
}

}  // namespace lor
