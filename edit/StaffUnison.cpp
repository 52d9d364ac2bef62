#include "edit/StaffUnison.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

bool IsMelodyMode(int mode) {
  return mode == voice_mode::kLower || mode == voice_mode::kUpper || mode == voice_mode::kBoth;
}

// A note or rest of the melody of `mode` stands in the column, the cell at
// `skipSlot` aside.
bool MelodyHoldsColumn(int column, int row, int mode, int skipSlot) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    if (s == skipSlot || !ScoreGrid.LineStored(s, row)) continue;
    if (IsChordHead(ScoreGrid.Get(column, s, row), mode)) return true;
  }
  return false;
}

// The column can take the note: inside the row's music, no bar line, the
// cell empty, and no note of the note's melody there.
bool TakesNoteBeside(int column, int slot, int row, int mode) {
  if (column < FirstNoteColumn || column > ColumnCount - 1 || !ScoreGrid.InRange(column, kSlotBarLine, row))
    return false;
  if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0) return false;
  if (ScoreGrid.Get(column, slot, row).SymbolCode != 0) return false;
  return !MelodyHoldsColumn(column, row, mode, kSlotFirstMusic - 1);
}

}  // namespace

UnisonEntry PlaceUnisonNote(int column, int slot, int row, int mode, int noteKind, int valueCode) {
  UnisonEntry entry;
  entry.column = column;
  if (!ScoreGrid.InRange(column, slot, row)) return entry;
  const ScoreCell& there = ScoreGrid.Get(column, slot, row);
  entry.keptMode = there.VoiceMode;
  if (there.SymbolCode != kCodeStaffNote || there.VoiceMode == mode || !IsMelodyMode(mode) ||
      !IsMelodyMode(there.VoiceMode))
    return entry;
  const bool sameValue = there.NoteKind() != kStaffRestKind && there.NoteKind() == noteKind &&
                         there.ValueCode == valueCode && there.DotCount == 0;
  if (sameValue) {
    entry.kind = UnisonEntry::Kind::Shared;
    entry.keptMode = voice_mode::kBoth;
    return entry;
  }
  entry.kind = UnisonEntry::Kind::Refused;
  if (mode == voice_mode::kBoth || MelodyHoldsColumn(column, row, mode, slot)) return entry;
  for (const int beside : {column + 1, column - 1}) {
    if (!TakesNoteBeside(beside, slot, row, mode)) continue;
    entry.kind = UnisonEntry::Kind::Beside;
    entry.column = beside;
    if (there.VoiceMode == voice_mode::kBoth)
      entry.keptMode = mode == voice_mode::kUpper ? voice_mode::kLower : voice_mode::kUpper;
    return entry;
  }
  return entry;
}

}  // namespace lor
