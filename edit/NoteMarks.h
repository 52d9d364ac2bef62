// Accidentals and dots of staff notes, and the eraser.
#pragma once

namespace lor {

// Gives the staff note at the cell, or the one just right of it, the
// accidental code (1 sharp, -1 flat, 2 double sharp, -2 double flat,
// 3 natural) and counts it in its column; redraws.
void SetNoteAccidental(int column, int slot, int row, int code);

// The eraser's work at a cell, in three stages, each on what the one
// before left: in a bar column a symbol next to the bar line or else the
// bar line across the system; an octave-line mark with the cells its line
// covers; then a symbol, else the dots of the note to the left, else the
// accidental of the note to the right, with chordNeighbours also the cells
// just above and below. One click is one undo step; redraws, and explains
// a click off the staff where the last stage found nothing.
void EraseAtCell(int column, int slot, int row, bool chordNeighbours);

// The eraser on a grace digit: the digit drawn under the point (twips) on
// the row, with its octave mark, goes in one undo step, whichever cell the
// point lies in; redraws. False when no grace digit is drawn there.
bool EraseGraceDigitAt(double x, double y, int row, int displayRow);

// The dot tool's change: the staff note just left of the cell (or at it,
// or two columns left) goes 0 -> 1 -> 2 -> 1 dots, with every note of its
// voice mode in that column (a note two columns left that has two dots
// stays).
void CycleNoteDots(int column, int slot, int row);

// Each program defines these: lornum/edit/NoteMarks.cpp, lorstaff/edit/NoteMarks.cpp.
//
// The eraser (EraseAtCell); on Lornum's numbered rows a chord slot takes
// its octave mark and duration line with it. Always 1.
int DeleteAtCell(int column, int slot, int row);

// Each program defines this: lornum/edit/NoteMarks.cpp, lorstaff/edit/NoteMarks.cpp.
//
// Adds a dot (CycleNoteDots), then checks the bar unless automatic
// grouping is off. Lornum then redraws only after a check; Lorstaff always
// redraws.
void AddDot(int column, int slot, int row);

}  // namespace lor
