// The two edits the mouse makes without a tool: erasing the cell of the
// last click (double click) and moving a dragged symbol (drop).
#pragma once

namespace lor {

// Erases the cell of PlacementPoint (with the octave mark and the cell
// below on a chord slot) into the undo step that is open, and redraws.
// A point outside the score's lines only redraws.
void EraseCellAtPlacementPoint();

// Moves the symbol of DragSource to the cell under (x, y) in one undo
// step. A note or rest on a numbered row snaps to its chord slot, a bar
// line stays a bar line. False when nothing moved (the source itself, a
// point outside the score, or an empty source).
bool DropDraggedSymbol(double x, double y);

}  // namespace lor
