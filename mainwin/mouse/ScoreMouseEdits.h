// The edits the mouse makes without a tool: erasing the cell of the last
// click (double click), moving a dragged symbol (drop) and a staff note
// dragged to another pitch.
#pragma once

#include "mainwin/mouse/MouseState.h"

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

// The release of a drag that began on a staff note: the note takes the
// pitch of the slot under (x, y) in its own column and, when the right
// button asked for it, the toolbar's value; nothing else changes. True
// when the release was such a drop (whether or not the note could move
// there); false for a plain click, which places as usual.
bool DropHeldNote(const NoteDragState& drag, double x, double y);

}  // namespace lor
