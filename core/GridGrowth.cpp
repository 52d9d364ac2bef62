/*
 * Lengthens the score by moving its last row, the scroll bar's maximum and the grid's size
 * together, with spare grid rows below the last row. Both ways of growing check the row limit
 * before they change anything, one by throwing, the other by returning false. Growth for moved
 * music builds on the plain one and then fills in row heads.
 */
#include "core/GridGrowth.h"

#include <algorithm>
#include <stdexcept>

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "platform/Rounding.h"

namespace lor {

void GrowScoreToRow(float row) {
  const int last = RoundHalfEven(row);
  if (last < 0 || last > kMaxLastRow) throw std::out_of_range("score row beyond the last row a score can have");
  Settings[si::LastRow] = row;
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), last - 1);
  ScoreGrid.ResizeRows(last + CellGrid::kGrowthRows);
}

void GrowScoreForMovedMusic(float row) {
  // Read first, since GrowScoreToRow overwrites LastRow.
  const int before = Settings.Int(si::LastRow);
  GrowScoreToRow(row);
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  // Rows go upwards so that heads pass down through several new systems: with 2 voices and old
  // last row 7, row 8 copies row 6 and row 10 then copies row 8.
  for (int r = std::max(before + 1, voices); r <= Settings.Int(si::LastRow); ++r) {
    const ScoreCell& above = ScoreGrid.Get(FirstColumn, kHeadCellSlot, r - voices);
    if (above.SymbolCode == 0 || ScoreGrid.Get(FirstColumn, kHeadCellSlot, r).SymbolCode != 0) continue;
    SaveUndoCell(FirstColumn, kHeadCellSlot, r);
    SaveUndoCell(FirstColumn, kSlotOccupancy, r);
    ScoreGrid.At(FirstColumn, kHeadCellSlot, r) = above;
    // A head cell that was empty is now filled, so the count goes up by one.
    ScoreGrid.At(FirstColumn, kSlotOccupancy, r).SymbolCode += 1;
  }
}

bool GrowScoreBy16Rows() {
  const int last = Settings.Int(si::LastRow) + CellGrid::kGrowthRows;
  if (last > kMaxLastRow) return false;
  Settings[si::LastRow] = static_cast<float>(last);
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), last + 1);
  ScoreGrid.ResizeRows(last + 1 + CellGrid::kGrowthRows);
  return true;
}

}  // namespace lor
