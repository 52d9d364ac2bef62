// Accidentals and dots of staff notes, and the eraser.
#pragma once

namespace lor {

// Each program defines these: lornum/edit/NoteMarks.cpp.
//
// Gives the staff note at the cell, or the one just right of it, the
// accidental code (1 sharp, -1 flat, 2 double sharp, -2 double flat,
// 3 natural); redraws.
void SetNoteAccidental(int column, int slot, int row, int code);
// Adds a dot to the staff note just left of the cell (or at it, or two
// columns left): 0 -> 1 -> 2 -> 1 dots, for every note of that voice mode
// in the column; then checks the bar and redraws unless automatic grouping
// is off.
void AddDot(int column, int slot, int row);
// The eraser: a symbol next to a bar line or else the bar line across the
// system, an octave-line mark, a symbol, the dots of the note to the left
// or the accidental of the note to the right, and on numbered rows the
// cells above and below a chord slot. Every change is one undo step of its
// own. Always 1.
int DeleteAtCell(int column, int slot, int row);

}  // namespace lor
