/*
 * One guarded lookup of the digit-line cell, with the note test left to the caller.
 */
#include "playback/ChordBase.h"

#include "core/Helpers.h"
#include "core/ScoreGrid.h"

namespace lor {

bool HasChordBase(int column, int row, bool (*isNote)(int code)) {
  return IsStaffLine(row) == 0 && ScoreGrid.InRange(column, kChordBaseSlot, row) &&
         isNote(ScoreGrid.Get(column, kChordBaseSlot, row).SymbolCode);
}

}  // namespace lor
