// Lornum's chord duration: numbered and staff notes of the column.
#include "core/CellOps.h"

#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"

namespace lor {

// Gives the whole chord one duration: every note cell in the column with the same voice mode
// changes, and the slot passed in is ignored.
void SetChordDuration(int column, int /*slot*/, int row, int voiceMode, int valueCode, int dotCount) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell& c = ScoreGrid.Get(column, s, row);
    if (c.SymbolCode != kCodeNumberedNote && c.SymbolCode != kCodeStaffNote) continue;
    if (c.VoiceMode != voiceMode) continue;
    // The undo copy must be taken before the cell is written.
    if (Hooks.SaveUndoCell) Hooks.SaveUndoCell(column, s, row);
    ScoreCell& w = ScoreGrid.At(column, s, row);
    w.ValueCode = static_cast<std::uint8_t>(valueCode);
    w.DotCount = static_cast<std::uint8_t>(dotCount);
  }
}

}  // namespace lor
