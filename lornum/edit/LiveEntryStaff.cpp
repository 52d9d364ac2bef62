// Lornum's live entry into staff rows: notes placed by pitch under the
// row's clef and key, with the flat of a key that takes the slot of the key
// above.
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/LiveEntryCapture.h"
#include "lornum/core/NotationRows.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "render/RedrawPage.h"

namespace lor {

using namespace lornum;

void EnterMidiChord(int first, int last, bool immediate, double heldMs) {
  OpenChordStep(PendingChord);
  int column = 0, row = 0;
  bool newCell = false, any = false;
  for (int i = first; i <= last; ++i) {
    if (!EntryCursorCell(2, column, row)) return;
    const int key = PendingChord.keys[static_cast<std::size_t>(i)];
    if (key == 0) return;
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
    int flat = 0;
    const int s = PitchToSlot(head.DegreeBit, head.AccidentalCode, key, flat);
    SaveUndoCell(column, s, row);
    SaveUndoCell(column, kSlotOccupancy, row);
    ScoreCell& cell = ScoreGrid(column, s, row);
    newCell = cell.SymbolCode == 0;
    if (newCell) ScoreGrid(column, kSlotOccupancy, row).SymbolCode += 1;
    cell.AccidentalCode = static_cast<std::int16_t>(flat);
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
  RedrawPage(any && newCell ? column : 0);
}

void InitMidiKeyboardInput() {
  Settings[si::KeyboardTempo] = Settings[si::Tempo];
  const int sharps = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0).AccidentalCode;
  Settings[si::KeyTonic] = static_cast<float>(TonicFromKeySharps(sharps).value_or(0));
  Settings[si::ScoreModified] = 1;
  if (Settings.Int(si::BlockMarked) == 1) {
    Settings[si::BlockMarked] = 0;
    RedrawPage(0);
    ClearBlockMarks();
  }
  const int voices = Settings.Int(si::VoiceCount);
  for (int r = 0; r <= voices && r < static_cast<int>(VoiceKeyCodes.size()); ++r)
    VoiceKeyCodes[static_cast<std::size_t>(r)] = StaffHeaderClefCode(r).value_or(0);
  KeyboardCursor.EntryCursorColumn = FirstNoteColumn + 1;
  KeyboardCursor.EntryCursorRow = 0;
  const float tempo = Settings[si::KeyboardTempo];
  LiveTimeUnit = tempo > 0 ? 60.0f / tempo : 0.6f;
  PendingChord.Clear();
  PendingChord.stepOpen = false;
}

}  // namespace lor
