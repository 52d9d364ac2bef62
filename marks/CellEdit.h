// Every cell change of an undoable mark command goes through here, so the
// cell is recorded in the open undo step before it changes.
#pragma once

#include "core/ScoreCell.h"

namespace lor {

// Opens a new undo step for a command.
void OpenUndoStep();
// The writable cell, recorded for undo first.
ScoreCell& EditCell(int column, int slot, int row);

}  // namespace lor
