/*
 * Shifts the music of one row's note columns by a slot, the sign of the step picking the edge and
 * the travel order. The range check and the question about an occupied edge come before the undo
 * step opens, so a refusal leaves every cell as it was.
 */
#include "marks/RowShift.h"

#include "core/CellOps.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/BarLines.h"
#include "marks/CellContent.h"
#include "marks/CellEdit.h"
#include "marks/MarksHooks.h"
#include "marks/MarksTexts.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

bool ColumnHasMusic(int column, int row) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (ScoreGrid.LineStored(s, row) && !CellContentEmpty(ScoreGrid.Get(column, s, row))) return true;
  return false;
}

// Looks at symbols alone, while ColumnHasMusic counts any content, so an edge cell without a
// symbol raises no question.
bool EdgeOccupied(int edgeSlot, int row) {
  if (!ScoreGrid.LineStored(edgeSlot, row)) return false;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c)
    if (ScoreGrid.Get(c, edgeSlot, row).SymbolCode != 0) return true;
  return false;
}

// step -1 moves up, +1 down. The symbol in the edge slot leaves the music
// range, so its column counts one symbol less.
void Shift(int row, int step) {
  Settings[si::CommandIssued] = 1;
  if (!ScoreGrid.InRange(FirstNoteColumn, kSlotFirstMusic - 1, row)) return;
  const int edge = step < 0 ? kSlotFirstMusic : kSlotLastMusic;
  if (EdgeOccupied(edge, row) && MsgBox(MsgShiftLosesEdge, vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
    return;
  OpenUndoStep();
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
    if (!ColumnHasMusic(c, row)) continue;
    if (ScoreGrid.Get(c, edge, row).SymbolCode != 0) {
      EditCell(c, kSlotOccupancy, row);
      LowerOccupancy(c, row);
    }
    const int first = step < 0 ? kSlotFirstMusic : kSlotLastMusic - 1;
    const int last = step < 0 ? kSlotLastMusic : kSlotFirstMusic;
    // Starts at the edge, so a target has moved on before it is overwritten: going down, 43 goes
    // to 44 before 42 goes to 43.
    for (int s = first; s != last - step; s -= step) {
      const ScoreCell from = ScoreGrid.Get(c, s, row);
      // An empty source over a filled target is still copied; otherwise, going down with slot 43
      // empty, the old symbol would stay in 44.
      if (CellContentEmpty(from) && CellContentEmpty(ScoreGrid.Get(c, s + step, row))) continue;
      CopyCellContent(from, EditCell(c, s + step, row));
      EditCell(c, s, row);
      ClearCell(c, s, row);
    }
  }
  MarkScoreChanged();
  if (MarksHooks.RedrawPage) MarksHooks.RedrawPage();
}

}  // namespace

void ShiftRowsUp(int row) { Shift(row, -1); }

void ShiftRowsDown(int row) { Shift(row, +1); }

}  // namespace lor
