// The whole note area through the block clipboard: copied out of a grid
// of one row width and pasted back into a grid re-made for another, so
// the music flows into the new rows in order.
#pragma once

namespace lor {

// Copies the note area of rows 0..LastRow (from the first note column,
// slot 11, to ColumnCount, slot 34) into the emptied block clipboard.
void CopyScoreRegion();

// Pastes the block clipboard at the first note column of row 0 of a grid
// just re-made empty; LastRow becomes the whole systems the paste fills.
// The re-layout cannot be undone: the undo rings start afresh.
void PasteAtScoreStart();

}  // namespace lor
