#include "core/RowContents.h"

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"

namespace lor {

namespace {

bool RowHolds(int row, bool barLines) {
  if (LyricRowValid(row) && !LyricsOfRow(row).empty()) return true;
  for (int s = kSlotFirstMusic; s <= ScoreGrid.SlotHi(); ++s) {
    if (s == kSlotOccupancy || s == kSlotBlockMark || (s == kSlotBarLine && !barLines)) continue;
    if (!ScoreGrid.LineStored(s, row)) continue;
    for (int c = FirstNoteColumn; c <= ColumnCount; ++c)
      if (ScoreGrid.Get(c, s, row).SymbolCode != 0) return true;
  }
  return false;
}

}  // namespace

bool RowHoldsMusicOrLyrics(int row) { return RowHolds(row, false); }
bool RowHoldsAnySymbol(int row) { return RowHolds(row, true); }

}  // namespace lor
