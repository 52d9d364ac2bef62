// Lorstaff's chord helpers (ColumnHasNote, CountChordNotes,
// SetChordDuration, IsDurationLineCode): staff notes and rests of every
// kind count as notes.
#include "lorstaff/core/CellOps.h"

#include "core/CellOps.h"
#include "core/ScoreGrid.h"
#include "core/Undo.h"
#include "render/Coordinates.h"

namespace lor::lorstaff {

bool IsNoteCellCode(int code) { return code == 1 || code == 2 || code == 3 || code == kCodeStaffNote || code == -1; }

std::int16_t IsDurationLineCode(int code) { return code >= 64 && code <= 69 ? 1 : 0; }

// Counts cells rather than sounding notes: a rest in a matching cell counts too.
std::int16_t CountChordNotes(int column, int row, int voiceMode) {
  std::int16_t notes = 0;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell& c = ScoreGrid.Get(column, s, row);
    if (IsNoteCellCode(c.SymbolCode) && c.VoiceMode == voiceMode) ++notes;
  }
  return notes;
}

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

// Unlike CountChordNotes this takes a note cell of any voice mode, and stops at the first one.
bool ColumnHasNote(std::int32_t column, std::int32_t row) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (IsNoteCellCode(ScoreGrid.Get(column, s, row).SymbolCode)) return true;
  return false;
}

// The slot is ignored, so the whole chord of that voice mode changes, whichever of its notes was
// picked.
void SetChordDuration(int column, int /*slot*/, int row, int voiceMode, int valueCode, int dotCount) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell& c = ScoreGrid.Get(column, s, row);
    if (!IsNoteCellCode(c.SymbolCode) || c.VoiceMode != voiceMode) continue;
    // Saved before the write, so that undo gets the old value and dots; cells skipped above leave
    // no undo entry.
    SaveUndoCell(column, s, row);
    ScoreCell& w = ScoreGrid.At(column, s, row);
    // Value and dots are narrowed to a byte: 192 fits, 256 would become 0.
    w.ValueCode = static_cast<std::uint8_t>(valueCode);
    w.DotCount = static_cast<std::uint8_t>(dotCount);
  }
}

}  // namespace lor
