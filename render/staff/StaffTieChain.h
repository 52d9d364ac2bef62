// The ties of staff notes as curves, for both programs' pages: a tie
// joins each pair of neighbouring notes of a chain at one pitch of a row,
// from beside one head to beside the next (StaffArcEnds.h); a tie broken
// at a system's end leaves its note for the end of the staff lines and
// comes in again on the next system from after the row head.
#pragma once

#include <vector>

#include "render/staff/BezierArc.h"

namespace lor {

// A cell a tie's end stands on: a note, or an arc's anchor mark.
bool IsTieNote(int column, int slot, int row);

// The ties from the note at the slot in `headColumn` to the one in
// `tailColumn`, one between each pair of neighbouring notes at the slot.
std::vector<ArcCurve> TieChainCurves(int headColumn, int tailColumn, int slot, int row, int displayRow);

// The tie leaving the note for the end of the row's staff lines.
ArcCurve TieToRowEnd(int column, int slot, int row, int displayRow);

// Where a tie or slur broken at a system's end leaves the system: the end
// of the staff lines, or the shortest tie's length after `from` where that
// stands at the very end of the row.
TwipPoint ArcRowEndPoint(int row, TwipPoint from);

// The row's first note at the slot up to `column` (`column` when none
// comes before it): where a tie from the system before arrives.
int FirstTieNoteOnRow(int column, int slot, int row);

// The tie coming in from after the row head (ArcRowStartX) to the note at
// the slot in `column`.
ArcCurve TieFromRowStart(int column, int slot, int row, int displayRow);

// The top of the ink of the ties that curve above the notes of the columns
// from `firstColumn` to `lastColumn` (those leaving them and those reaching
// them) over the x from `left` to `right`, twips; a large value where none
// does.
double TiesTopOver(int firstColumn, int lastColumn, int row, int displayRow, double left, double right);

}  // namespace lor
