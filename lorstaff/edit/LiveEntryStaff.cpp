// Lorstaff's MIDI-keyboard staff entry (`EnterMidiChord`): played keys
// become staff notes at the entry cursor under the row's clef and key; a
// key beyond the staff is written an octave nearer with an octave mark, and
// one the staff cannot show even then becomes a rest.
#include "core/Occupancy.h"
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

namespace lor {

namespace {

constexpr std::int16_t kCodeOctaveHigher = 135;  // play an octave higher than written
constexpr std::int16_t kCodeOctaveLower = 137;   // play an octave lower than written
constexpr int kOctaveMarkAbove = 2;              // slots between the mark and its note
constexpr int kRestSlot = 23;
constexpr std::uint8_t kNoteKind = 1;
constexpr std::uint8_t kRestKind = 2;

// Where the row's staff writes the key: its slot and the sign it
// needs. False when the staff has no place for it.
bool StaffPlace(const ScoreCell& head, int key, int& slot, int& accidental) {
  const std::optional<StaffSpelling> written =
      StaffSpellingOfPitch(head.DegreeBit, head.AccidentalCode, key, LeanAfterPreviousChord(PendingChord, key));
  if (!written) return false;
  slot = written->slot;
  accidental = written->accidental;
  return true;
}

// The value a chord gets: held time, step input, or a quarter while shown.
// A chord released before the shortest value still gets the shortest.
LiveValueClass ChordValue(bool immediate, double heldMs) {
  if (immediate) return {12, 0, 0};
  if (Settings.Int(si::MidiKeyboardEntry) == 1 && StepInputMode == 1) {
    switch (StepInputValue) {
      case 1: return {3, 16, 8};
      case 2: return {6, 8, 4};
      case 3: return {4, 12, 6};
      case 8: return {24, 2, 2};
      case 16: return {48, 1, 1};
      case 32: return {96, 1, 1};
      default: return {12, 4, 1};
    }
  }
  const double shortest = 10 * static_cast<double>(LiveTimeUnit);
  return ClassOfHeldTime(heldMs >= 0 && heldMs < shortest ? shortest : heldMs, LiveTimeUnit);
}

// Writes a symbol code into a cell of the entry column, recorded for undo
// and counted in the column when the cell was empty; true when it was.
bool WriteCode(int column, int slot, int row, std::int16_t code) {
  SaveUndoCell(column, slot, row);
  SaveUndoCell(column, kSlotOccupancy, row);
  ScoreCell& cell = ScoreGrid(column, slot, row);
  const bool wasEmpty = cell.SymbolCode == 0;
  if (wasEmpty) RaiseOccupancy(column, row);
  cell.SymbolCode = code;
  return wasEmpty;
}

}  // namespace

void EnterMidiChord(int first, int last, bool immediate, double heldMs) {
  OpenChordStep(PendingChord);
  int column = 0, row = 0;
  bool overwrote = false, any = false;
  for (int i = first; i <= last; ++i) {
    if (!EntryCursorCell(2, column, row)) return;
    const int key = PendingChord.keys[static_cast<std::size_t>(i)];
    if (key == 0) return;
    const ScoreCell head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
    int slot = 0, accidental = 0;
    std::uint8_t kind = kNoteKind;
    std::int16_t octaveMark = 0;
    if (!StaffPlace(head, key, slot, accidental)) {
      const bool above = key > 60;
      if (StaffPlace(head, above ? key - 12 : key + 12, slot, accidental)) {
        octaveMark = above ? kCodeOctaveHigher : kCodeOctaveLower;
      } else {
        slot = kRestSlot;
        accidental = 0;
        kind = kRestKind;
      }
    }
    // The mark never replaces another tone of the chord.
    const std::int16_t markCell = octaveMark != 0 ? ScoreGrid.Get(column, slot - kOctaveMarkAbove, row).SymbolCode : 0;
    if (octaveMark != 0 && (markCell == 0 || markCell == octaveMark))
      WriteCode(column, slot - kOctaveMarkAbove, row, octaveMark);
    overwrote = !WriteCode(column, slot, row, kCodeStaffNote);
    ScoreCell& cell = ScoreGrid(column, slot, row);
    if (kind == kNoteKind) cell.AccidentalCode = static_cast<std::int16_t>(accidental);
    const LiveValueClass value = ChordValue(immediate, heldMs);
    cell.ValueCode = static_cast<std::uint8_t>(value.valueCode);
    cell.NoteKind() = kind;
    if (i == last && !immediate) {
      KeyboardCursor.EntryCursorColumn += Settings.Int(si::NoteSpacingMode) == 0 ? value.advance0 : value.advance1;
      KeepEntryCursorInGrid();
    }
    any = true;
  }
  RedrawPage(any && !overwrote ? column : 0);
}

}  // namespace lor
