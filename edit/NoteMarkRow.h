// Which row a note mark (staccato, accent, tenuto, fermata) clicked near
// the edge of a row's band goes to, in the placement routine
// (PlaceSymbolAtPoint): the mark belongs to the note it was clicked for.
#pragma once

#include "edit/PlaceContext.h"

namespace lor {

// A note mark goes to the note it was clicked for: of the clicked row and
// the rows shown above and below it, to the one whose notes (heads, stems,
// digits, and the staff's lines) in the column under the click stand
// nearest the click, the clicked row where the click lies among its own.
// So a mark clicked in the room between two rows goes to the nearer note:
// under a low note with ledger lines to that note, though the click lies in
// the band of the row shown under it, as over a high note; in that row at
// the click's height (its last slot for a click past it), where the screen
// shows it and a print draws it. Its column is the note's: the clicked one,
// or up to two columns beside it where the row has none there (over the
// bar line or the ending's start before a whole note), the nearest one: a
// page moves crowded notes' columns apart, and a mark left in a column of
// its own would stand away from its note, over a bar line. In the note's
// column it keeps clear of another symbol written in the clicked cell (an
// ending's mark), taking the next free slot away from the notes. A click
// with no note within reach keeps its cell. x and y are the click in twips.
void TieNoteMarkToItsNote(PlaceContext& ctx, double x, double y);

}  // namespace lor
