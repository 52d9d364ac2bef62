/*
 * Gives mark commands their undo recording through hooks; where a hook is empty, the change goes
 * ahead unrecorded.
 */
#include "marks/CellEdit.h"

#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"
#include "marks/MarksHooks.h"

namespace lor {

void OpenUndoStep() {
  if (MarksHooks.BeginUndoStep) MarksHooks.BeginUndoStep();
}

ScoreCell& EditCell(int column, int slot, int row) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  if (Hooks.SaveUndoCell) Hooks.SaveUndoCell(column, slot, row);
  return cell;
}

}  // namespace lor
