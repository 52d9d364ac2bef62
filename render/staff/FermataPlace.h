// Where a fermata stands and which way it faces. A fermata written under
// its notes is drawn turned over, its arc opening towards them; every one
// stands clear of the notes it stands by (their stems, flags, digits and
// octave dots), as an engraver sets it, wherever in the column the user
// put it; one over the notes under an ending's bracket stands clear of the bracket
// and its label. Both editions' cell drawers draw code 141 here, and the
// page's room (lyrics, the rows around) reads its ink from here.
#pragma once

#include <cstdint>

#include "platform/Surface.h"

namespace lor {

// True when the fermata of the cell is written under its notes: below the
// middle of the heads (or digits) of its column, or below the note line
// where the column holds none. Only the slot the file keeps decides.
bool FermataBelow(int column, int slot, int row);

// The music-font glyph the fermata of the cell is drawn with: upright over
// its notes, turned over under them.
std::int32_t FermataGlyph(int column, int slot, int row);

// The slot the fermata's glyph is centred on: clear of the notes it stands
// by (render/staff/MarkClearance.h) and, over the notes of the row an
// ending's bracket is drawn over, above the bracket where it would come
// nearer than a slot to the bracket's line or its label.
double FermataDrawnSlot(int column, int slot, int row);

// The ink of the fermata where it is drawn on the display row, in twips
// of the page.
InkBox FermataInk(int column, int slot, int row, int displayRow);

}  // namespace lor
