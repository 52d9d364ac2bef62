// The octave marks "8va" and "8vb" over a staff note (codes 135 and 137 in
// a cell two slots above the note), as an engraver sets them: the text
// begins at the note's head and stands clear above the head and its stem,
// so that a mark over a row's first note keeps off the time signature.
#pragma once

#include <cstdint>

namespace lor {

// The top in twips of the notes of a column of the grid row drawn on the
// display row: a stem up reaches its length above the highest head and a
// slot more for the flag or beam at its end, else the highest head reaches
// a slot above its own. A large value when the column holds no note.
double ColumnNotesTop(int column, int row, int displayRow);

// True for the codes of the octave marks.
bool IsOctaveMarkCode(std::int16_t code);

// The top in twips of the ink of the octave mark in the cell.
double OctaveMarkTop(std::int16_t code, int column, int slot, int row, int displayRow);

// Draws the octave mark of the cell.
void DrawOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow);

}  // namespace lor
