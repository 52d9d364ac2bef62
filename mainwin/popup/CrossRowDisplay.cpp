/*
 * Converts the slot to a pitch with the head cell of the note's own row, then back to a slot with
 * the neighbouring row's; if either row lies outside the grid, there is no answer.
 */
#include "mainwin/popup/CrossRowDisplay.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "marks/KeyTables.h"

namespace lor {

std::optional<int> CrossRowDisplay::计算显示行(int, int slot, int row, int marker) const {
  if (marker != 99 && marker != 101) return std::nullopt;
  // 99 gives row - 1 and 101 gives row + 1.
  const int otherRow = row + (marker - 100);
  if (!ScoreGrid.InRange(FirstColumn, kHeadCellSlot, row) || !ScoreGrid.InRange(FirstColumn, kHeadCellSlot, otherRow))
    return std::nullopt;
  const ScoreCell& own = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
  const ScoreCell& other = ScoreGrid.Get(FirstColumn, kHeadCellSlot, otherRow);
  const int pitch = SlotToPitch(own.DegreeBit, own.AccidentalCode, slot, 0);
  int flat = 0;
  return PitchToSlot(other.DegreeBit, own.AccidentalCode, pitch, flat);
}

}  // namespace lor
