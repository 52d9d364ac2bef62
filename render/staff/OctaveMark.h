// The octave marks "8va" and "8vb" of staff notes (codes 135 and 137 in
// a cell above the note) and the octave lines of a staff row (codes 127
// and 129), as an engraver sets them: the text begins at the note's head;
// notes that follow each other under marks of one kind show one text at
// the first and a dashed line to the last, which turns towards the notes,
// over all of them ("8va") or under them ("8vb"); a line's dots run from
// after the text to before the next mark, and a line stands clear above
// (or below) every note it spans, an "8va" also above the ties that curve
// over its notes, the hook at its end above the last note. Over a row's first note they keep off
// the time signature, the instrument's name and the tempo mark.
#pragma once

#include <cstdint>
#include <optional>

namespace lor {

// The top in twips of the notes of a column of the grid row drawn on the
// display row: a stem up reaches its length above the highest head and a
// slot more for the flag or beam at its end, else the highest head reaches
// a slot above its own. A large value when the column holds no note.
double ColumnNotesTop(int column, int row, int displayRow);

// The bottom in twips of the notes of a column, as ColumnNotesTop: a stem
// down reaches its length below the lowest head and a slot more, else the
// lowest head reaches a slot below its own. A large negative value when
// the column holds no note.
double ColumnNotesBottom(int column, int row, int displayRow);

// True for the codes of the octave marks; of the octave lines.
bool IsStaffOctaveMarkCode(std::int16_t code);
bool IsOctaveLineCode(std::int16_t code);

// True where an octave line mark starts a line with its text and dots: the
// code and the slot disagree ("降低后面八度" below the staff, "增加后面八度"
// above it); otherwise the cell holds a mark alone, which ends a line.
bool StartsOctaveLine(std::int16_t code, int slot);

// The glyph of an octave line mark. A line's text says what it does, as the
// octave marks do: "8va" over the music it raises an octave, "8vb" under
// the music it lowers. A mark that ends a line reads "8vb" (code 127) or
// "8ba" (code 129) where it closes none on a staff, and on a numbered row.
std::int32_t OctaveLineGlyph(std::int16_t code, int slot);

// The top in twips of the ink of the octave mark or line mark in the cell;
// the bottom of its text.
double OctaveMarkTop(std::int16_t code, int column, int slot, int row, int displayRow);
double OctaveMarkBottom(std::int16_t code, int column, int slot, int row, int displayRow);

// The height in twips of the text and dots of the octave line a mark of a
// staff row belongs to: the slot its tool gave it, or farther out where
// the notes it spans reach past that, so that it stands clear of them
// (above the highest ink of a line above the staff, below the lowest of a
// line below). Both marks of a line stand at the height of its start.
double OctaveLineY(std::int16_t code, int column, int slot, int row, int displayRow);

// The top in twips of the octave marks' and lines' ink over the staff of
// the row on the display row, over [left, right] (twips): their texts and
// dots. None where none reaches there or the row is no staff.
std::optional<double> OctaveInkTopOver(int row, int displayRow, double left, double right);

// Draws the octave mark of the cell: the text and line of its passage at
// the passage's first note on the row, nothing at the others.
void DrawOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow);

// Where the dots of a staff's octave line end before the mark in the
// column that closes it, in twips.
double OctaveLineEndX(int column, int row);

// Draws the octave line mark of the cell: at a line's start its text and
// the dots to the next mark of the slot; at the mark that closes a line
// the turn of the line's end towards its notes. `acrossRows`: the program
// draws a line on over a row break, so the first mark of the next row
// closes it.
void DrawOctaveLine(std::int16_t code, int column, int slot, int row, int displayRow, bool acrossRows);

}  // namespace lor
