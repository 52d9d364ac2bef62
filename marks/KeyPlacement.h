// The key-signature tool: the values chosen in the key windows and the
// placement of a key on a clicked row.
#pragma once

#include <cstdint>

namespace lor {

// Chosen in the staff-key window; kept while the program runs.
// Scope: 0 this row and all later rows of the voice, -1 this row only.
inline std::int32_t KeyDialogScope = 0;
// 10 + clef code for a staff key, 0 for a numbered key.
inline std::int32_t KeyDialogClef = 0;
// Key sharps -7..+7.
inline std::int32_t KeyDialogSharps = 0;

// Writes the chosen key at the clicked cell as one undoable change and
// redraws the page. slot may become 5 (numbered key at the row start). A
// numbered key in a bar is refused, the user told, where a note or another
// symbol stands in its cell of a numbered row.
void PlaceKeySignature(int column, int& slot, int row);

// Writes a numbered key (its index) into the row's head cell, the cells
// recorded for undo first.
void WriteRowKeyIndex(int row, int keyIndex);

}  // namespace lor
