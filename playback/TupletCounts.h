// How many notes a tuplet holds, read from the score as the page counts
// them, for the player's compiler and the MIDI-file export compiler alike:
// a tuplet entered with the tuplet tool plays in its time whether or not a
// redraw has stored its count in the head cell yet.
#pragma once

#include "core/ScoreCell.h"

namespace lor {

// The tuplet whose head item ("~连音头") the cell at (column, row) holds:
// the columns with a timed note of the head's melody line from the head to
// its tail on the same row.
// A tuplet that goes on in another row keeps the count stored in the head.
int ArcTupletCount(int column, int row, const ScoreCell& head);

// The tuplet of a numbered row that opens at (column, slot, row), with the
// text "357头" on a note or a start cell (code 16): the timed notes on the
// digit line up to its end ("357尾" or an end cell, code 17) on the same
// row. Without an end on the row, the count stored in the head.
int NumberedTupletCount(int column, int slot, int row);

}  // namespace lor
