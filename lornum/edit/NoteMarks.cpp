// Lornum's dots and eraser at a clicked cell (AddDot, DeleteAtCell).
#include "edit/NoteMarks.h"

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/CellWriters.h"
#include "marks/BarDurationCheck.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"

namespace lor {

void AddDot(int column, int slot, int row) {
  CycleNoteDots(column, slot, row);
  if (Settings.Int(si::AutoGroupOff) != 0) return;
  CheckBarDurationOfRow(column, slot, row);
  RedrawPage(0);
}

int DeleteAtCell(int column, int slot, int row) {
  // On a numbered row the eraser also takes the octave mark above a chord
  // note and its duration line below.
  EraseAtCell(column, slot, row, IsStaffLine(row) == 0 && IsChordSlot(slot));
  return 1;
}

}  // namespace lor
