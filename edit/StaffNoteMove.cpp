/*
 * Moves a staff note to another slot of its column, changes its value, or does both in one undo
 * step. All checks come before BeginUndoStep, so a refused move leaves the score and the undo
 * history untouched. The chord duration, stems and bar check are worked out afterwards, from the
 * note's new place.
 */
#include "edit/StaffNoteMove.h"

#include "core/CellOps.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/StaffNoteEntry.h"
#include "marks/BarDurationCheck.h"
#include "render/RedrawPage.h"
#include "render/staff/StaffChord.h"

namespace lor {

bool IsMovableStaffNote(int column, int slot, int row) {
  if (slot < kSlotFirstMusic || slot > kSlotLastMusic || !ScoreGrid.InRange(column, slot, row)) return false;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  return cell.SymbolCode == kCodeStaffNote && cell.NoteKind() != kNoteKindRest;
}

bool MoveStaffNote(int column, int fromSlot, int toSlot, int row, std::optional<int> valueCode) {
  if (!IsMovableStaffNote(column, fromSlot, row)) return false;
  if (toSlot < kSlotFirstMusic || toSlot > kSlotLastMusic || !ScoreGrid.InRange(column, toSlot, row)) return false;
  // A copy, not a reference: the source cell is cleared below while the voice mode and dot count
  // are still needed.
  const ScoreCell note = ScoreGrid.Get(column, fromSlot, row);
  const bool moves = toSlot != fromSlot;
  if (moves && ScoreGrid.Get(column, toSlot, row).SymbolCode != 0) return false;
  // Dropped on its own slot, the note needs a different value: asking for 3 on a note of value 3
  // returns false.
  if (!moves && (!valueCode || *valueCode == note.ValueCode)) return false;
  BeginUndoStep();
  // The stems of the chord may turn: every head is recorded before.
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (s == toSlot || IsChordHead(ScoreGrid.Get(column, s, row), note.VoiceMode)) SaveUndoCell(column, s, row);
  if (moves) {
    CopyCell(column, toSlot, row, column, fromSlot, row);
    ClearCell(column, fromSlot, row);
    ScoreGrid.At(column, toSlot, row).AccidentalCode = 0;
  }
  // Follows the move, so that the chord already has the note at toSlot; the note's dot count is
  // passed on unchanged.
  if (valueCode) SetChordDuration(column, toSlot, row, note.VoiceMode, *valueCode, note.DotCount);
  SetChordStemDirection(column, row, note.VoiceMode);
  Settings[si::ScoreModified] = 1;
  if (Settings.Int(si::AutoGroupOff) != 1) CheckBarDuration(column, toSlot, row);
  RedrawPage(0);
  return true;
}

}  // namespace lor
