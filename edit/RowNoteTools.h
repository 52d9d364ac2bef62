// In a score of numbered and staff rows the note tool follows the row it
// writes into, not the notation of the first voice: a click, a key or live
// entry on a staff row writes staff notes, on a numbered row numbered ones.
// The tools shown, and what the digit keys choose, follow the row the
// pointer is over.
#pragma once

namespace lor {

// The grid row the keys and live entry work on: the row of the entry
// cursor, which every click on the score moves.
int WorkingRow();
// Whether the row at height `y` of the page (twips) is a staff; over no
// row, whether the row worked on is.
bool IsStaffRowAt(float y);
// Arms the staff-note tool with `valueCode` and the note kind, through the
// staff-value button of the value where it has one.
void ArmStaffNoteOfValue(int valueCode, int noteKind);
// The armed note tool for `row`: the numbered note tool on a staff row
// becomes the staff note of the same value (the rest a staff rest), the
// staff note tool on a numbered row the numbered note of the last degree
// with the value the duration lines show (a staff value is the staff
// row's own); the buttons show the tool armed. Other tools, and a note
// tool of the row's own notation, stay. The window shows the note tools
// of the row.
void FitNoteToolToRow(int row);

}  // namespace lor
