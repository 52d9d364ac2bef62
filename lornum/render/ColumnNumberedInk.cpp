// Lornum's numbered notes of a column as its cell drawing draws them: the
// chord's digits spread apart by the dots between them, octave dots that
// make room for the main note's underlines, and those underlines.
#include "render/staff/NumberedNoteInk.h"

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/RowMarks.h"
#include "render/Coordinates.h"

namespace lor {

namespace {

// The slots a column's numbered notes take, from the highest.
constexpr int kHighestNoteSlot = -1, kLowestNoteSlot = 41, kNoteSlotStep = 6;

bool HoldsNumberedNote(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode == kCodeNumberedNote &&
         ScoreGrid.Get(column, slot, row).DegreeBit != 0;
}

// The octave mark of the note on the slot.
std::int16_t OctaveMarkOf(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot - 1, row) ? ScoreGrid.Get(column, slot - 1, row).SymbolCode : std::int16_t{0};
}

}  // namespace

VerticalInk ColumnNumberedInk(int column, int row, int displayRow) {
  VerticalInk ink;
  const lornum::NotesReach reach = lornum::ColumnsNotesReach(column, column, row);
  if (reach.above <= 0 && reach.below <= 0) return ink;
  const double line = SlotToY(kSlotStaffMiddleLine, displayRow);
  ink.top = line - reach.above;
  ink.bottom = line + reach.below;
  ink.halfWidth = lornum::DigitWidth / 2.0;
  for (int slot = kHighestNoteSlot; slot <= kLowestNoteSlot; slot += kNoteSlotStep)
    if (HoldsNumberedNote(column, slot, row)) {
      const std::int16_t mark = OctaveMarkOf(column, slot, row);
      ink.dotOnTop = mark >= lornum::kThreeDotsAbove && mark <= lornum::kOneDotAbove;
      break;
    }
  for (int slot = kLowestNoteSlot; slot >= kHighestNoteSlot; slot -= kNoteSlotStep)
    if (HoldsNumberedNote(column, slot, row)) {
      const std::int16_t mark = OctaveMarkOf(column, slot, row);
      ink.dotAtBottom = mark >= lornum::kOneDotBelow && mark <= lornum::kThreeDotsBelow;
      break;
    }
  return ink;
}

}  // namespace lor
