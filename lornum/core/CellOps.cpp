// Lornum's bodies of the cell operations whose edition differs: clearing
// a cell (with the numbered edition's extras) and setting a chord's
// duration.
#include "core/CellOps.h"

#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"

namespace lor {

void ClearCell(int column, int slot, int row) {
  ScoreCell& c = ScoreGrid.At(column, slot, row);
  c.TupletNumber = 0;
  c.SymbolCode = 0;
  c.DegreeBit = 0;
  c.AccidentalCode = 0;
  c.ValueCode = 0;
  c.ExtraValue = 0;
  c.BeamRole = 0;
  c.StemFlag = 0;
  c.DotCount = 0;
  c.VoiceMode = 0;
  c.CrossRowMark = 0;
  c.BeamLineOffset = 0;
  c.ArcFlags = 0;
  c.ColumnOffsetX = 0;
  c.SpareByte = 0;
  c.CellText.clear();
}

void SetChordDuration(int column, int /*slot*/, int row, int voiceMode, int valueCode, int dotCount) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell& c = ScoreGrid.Get(column, s, row);
    if (c.SymbolCode != kCodeNumberedNote && c.SymbolCode != kCodeStaffNote) continue;
    if (c.VoiceMode != voiceMode) continue;
    if (Hooks.SaveUndoCell) Hooks.SaveUndoCell(column, s, row);
    ScoreCell& w = ScoreGrid.At(column, s, row);
    w.ValueCode = static_cast<std::uint8_t>(valueCode);
    w.DotCount = static_cast<std::uint8_t>(dotCount);
  }
}

}  // namespace lor
