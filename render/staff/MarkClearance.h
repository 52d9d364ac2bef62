// Marks written over or under a note, the fermata and the dynamics of the
// palettes (p, f, mf …), stand a blank clear of the notes as an engraver
// sets them: of the stem of their chord that points their way, of the heads,
// digits, octave dots and underlines of their column, and of the notes,
// stems and flags of the columns beside it that reach under (or over) them.
// A mark that stands clear where it was clicked keeps its place. Both
// editions' cell drawers draw the dynamics here, and the page's room (the
// lyrics, the tempo mark, the rows around) reads their ink from here.
#pragma once

#include <cstdint>

#include "platform/Surface.h"

namespace lor {

// True for the dynamics of the symbol palettes, in either set.
bool IsDynamicMark(std::int16_t code);

// The slot at which a mark written at `slot` of the column, whose glyph's
// ink around its point is `ink` (twips), stands under its notes (`below`)
// or over them.
double SlotClearOfNotes(int column, int slot, int row, const InkBox& ink, bool below);

// The slot the dynamic of the cell is centred on: under its notes or over
// them, on the side its slot lies, as the fermata's.
double DynamicDrawnSlot(int column, int slot, int row);

// The ink of the dynamic of the cell where it is drawn on the display row,
// in twips of the page.
InkBox DynamicInk(int column, int slot, int row, int displayRow);

}  // namespace lor
