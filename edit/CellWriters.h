// Small writers of one symbol into ScoreGrid, the chord order of a
// numbered column, the previous tool, the tool cursor and the key
// accidental of a slot. Each records a cell for undo before changing it,
// into the step the caller has opened (BeginUndoStep).
#pragma once

#include <string>

namespace lor {

// The numbered chord slots, lowest note first.
inline constexpr int kChordSlots[] = {23, 17, 11, 5, -1};
bool IsChordSlot(int slot);
// The chord slot a dot clicked at `slot` of a numbered row belongs to: the
// slot of the note of the column before drawn within half a chord step of
// the click (the nearer of two), else the chord slot the click is nearest
// to within two slots; the click's own slot when none is.
int DotSlotNear(int column, int slot, int row);

// Writes the code into the cell; in a row-head column (clef, key, metre)
// while ClefAddManual is 0, into the same voice row of every system, then
// redraws the page.
void PutSymbolAllSystems(int column, int slot, int row, int code);

// True when another chord slot of the column holds a note of the same
// degree under the same octave mark. A degree of 0 is never a duplicate.
bool IsDuplicateChordTone(int column, int slot, int row, int degree, int octaveMark);

// Records the cell and then sets its SymbolCode, counting an empty cell in.
void WriteCellCode(int column, int slot, int row, int code);
// A whole number becomes the cell's SymbolCode; any other text becomes the
// text of the cell and of every occupied music slot of the column and row.
void PutCellCodeOrText(int column, int slot, int row, const std::string& value);

// Writes a bar-line code (slot 45) into every voice row of the row's
// system.
void PutSpanSymbol(int code, int column, int row);
// Writes an ending's mark (34 its start, 35 its end) into slot 16 of
// every voice row of the row's system, with the jump route as its text:
// every voice takes the same road.
void PutVoltaMark(int code, int column, int row, const std::string& route);
// Gives back the tool remembered in ToolHistory, pressing its button.
void RestorePreviousTool();
// Puts the background saved under the tool cursor back.
void EraseToolCursor();
// +1 sharp, -1 flat or 0: the key signature's accidental at the slot of
// the row, from the accidentals in the row-head columns. Also refreshes
// KeyOffset element 1 from the numbered key marker of row 0.
int ComputeKeyAccidentals(int slot, int row);

// After a note was written into chord slot `slot`: copies its lower mark
// to the chord notes in a tuplet and sorts the chord, highest pitch at
// slot -1. Returns false, changing nothing, when the note duplicates
// another chord tone (the caller decides what to do with it).
bool SortChordColumn(int column, int slot, int row);

}  // namespace lor
