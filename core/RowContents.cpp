#include "core/RowContents.h"

#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"

namespace lor {

namespace {

// Older files store every row's verses as ten lines, empty or not: only a
// character other than a blank or a line break is a lyric.
bool HoldsLyrics(int row) {
  return LyricRowValid(row) && LyricsOfRow(row).find_first_not_of(" \r\n") != std::string::npos;
}

bool RowHolds(int row, bool barLines) {
  if (HoldsLyrics(row)) return true;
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
