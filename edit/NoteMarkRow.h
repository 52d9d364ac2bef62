// Which row a note mark (staccato, accent, tenuto, fermata) clicked near
// the edge of a row's band goes to, in the placement routine
// (PlaceSymbolAtPoint): the mark belongs to the note it was clicked for.
#pragma once

#include "edit/PlaceContext.h"

namespace lor {

// A note mark clicked up to two columns beside a note of its row, where
// the row has none (over the bar line or the ending's start before a whole
// note), goes to the note's column (the nearest one): a page moves crowded
// notes' columns apart, and a mark left in a column of its own would stand
// away from its note, over a bar line. In the note's column it keeps clear
// of another symbol written in the clicked cell (an ending's mark), taking
// the next free slot away from the notes. A note mark clicked where the
// clicked row has no note in its column nor beside it (in
// the band of the row shown next to its note: under a low note of the row
// above, past the middle of the room between the staves, or over a high
// note of the row below) goes to the row shown above or below that has a
// note in the column under the click, the nearer one, at the click's slot
// there (its last slot for a click past it), where the screen shows it and
// a print draws it, and beside a note there to the note's column. Any
// other click keeps its cell. x and y are the click in twips.
void TieNoteMarkToItsNote(PlaceContext& ctx, double x, double y);

}  // namespace lor
