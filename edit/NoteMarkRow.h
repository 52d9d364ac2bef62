// Which row a note mark (staccato, accent, tenuto, fermata) clicked near
// the edge of a row's band goes to, in the placement routine
// (PlaceSymbolAtPoint): the mark belongs to the note it was clicked for.
#pragma once

#include "edit/PlaceContext.h"

namespace lor {

// A note mark clicked where the clicked row has no note in its column (in
// the band of the row shown next to its note: under a low note of the row
// above, past the middle of the room between the staves, or over a high
// note of the row below) goes to the row shown above or below that has a
// note in the column under the click, the nearer one, at the click's slot
// there (its last slot for a click past it), where the screen shows it and
// a print draws it. Any other click keeps its cell. x and y are the click
// in twips.
void TieNoteMarkToItsNote(PlaceContext& ctx, double x, double y);

}  // namespace lor
