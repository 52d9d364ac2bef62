#pragma once
// The block-selection mark: slot 47 of a column, set while the user marks
// a block for copying or deleting.

namespace lor {

// Clears the block mark (slot 47) of every column of rows 0..LastRow.
void ClearBlockMarks();

}  // namespace lor
