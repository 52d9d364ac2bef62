// Lornum's live entry into staff rows: notes placed by pitch under the
// row's clef and key, spelled by the key with the sign a key outside the
// key signature needs.
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/LiveEntryCapture.h"
#include "marks/KeyTables.h"
#include "marks/StaffPitchTables.h"
#include "render/RedrawPage.h"
#include "render/staff/StaffChord.h"

namespace lor {

void EnterMidiChord(int first, int last, bool immediate, double heldMs) {
  OpenChordStep(PendingChord);
  int column = 0, row = 0;
  bool newCell = false, any = false;
  for (int i = first; i <= last; ++i) {
    if (!EntryCursorCell(2, column, row)) return;
    const int key = PendingChord.keys[static_cast<std::size_t>(i)];
    if (key == 0) return;
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
    // A key the staff cannot show goes to the slot nearest it, as the
    // pitch tables hold it.
    int accidental = 0;
    int s = PitchToSlot(head.DegreeBit, head.AccidentalCode, key, accidental);
    if (const auto written =
            StaffSpellingOfPitch(head.DegreeBit, head.AccidentalCode, key, LeanAfterPreviousChord(PendingChord, key))) {
      s = written->slot;
      accidental = written->accidental;
    }
    SaveUndoCell(column, s, row);
    SaveUndoCell(column, kSlotOccupancy, row);
    ScoreCell& cell = ScoreGrid(column, s, row);
    newCell = cell.SymbolCode == 0;
    if (newCell) ScoreGrid(column, kSlotOccupancy, row).SymbolCode += 1;
    cell.AccidentalCode = static_cast<std::int16_t>(accidental);
    const LiveValueClass value = immediate ? LiveValueClass{12, 0, 0} : ClassOfHeldTime(heldMs, LiveTimeUnit);
    cell.ValueCode = static_cast<std::uint8_t>(value.valueCode);
    if (i == last && !immediate) {
      KeyboardCursor.EntryCursorColumn += Settings.Int(si::NoteSpacingMode) == 1 ? value.advance1 : value.advance0;
      KeepEntryCursorInGrid();
    }
    cell.SymbolCode = kCodeStaffNote;
    cell.NoteKind() = 1;
    any = true;
  }
  // The chord's stems turn by the middle line, as a click's do.
  if (any) SetChordStemDirection(column, row, voice_mode::kFree);
  RedrawPage(any && newCell ? column : 0);
}

}  // namespace lor
