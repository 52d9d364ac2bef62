// Lornum's numbered notes of a column as its cell drawing draws them: the
// chord's digits spread apart by the dots between them, octave dots that
// make room for the main note's underlines, and those underlines.
#include "render/staff/NumberedNoteInk.h"

#include "core/ScoreCell.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/OutputDevice.h"
#include "render/Coordinates.h"

namespace lor {

VerticalInk ColumnNumberedInk(int column, int row, int displayRow) {
  VerticalInk ink;
  const lornum::NotesReach reach = lornum::ColumnsNotesReach(column, column, row);
  if (reach.above <= 0 && reach.below <= 0) return ink;
  const double line = SlotToY(kSlotStaffMiddleLine, displayRow);
  ink.top = line - reach.above;
  ink.bottom = line + reach.below;
  ink.halfWidth = lornum::DigitWidth / 2.0;
  return ink;
}

}  // namespace lor
