// The slur editor opened by the second click of a slur: set up between the
// slur's two ends as they stand on the score, the earlier end first, and
// shown modally. Its results stay in ArcEditor for the caller.
#pragma once

namespace lor {

// (column, slot, row) is the clicked cell, (headColumn, headSlot, headRow)
// the cell of the first click; headFirst when the first click lies before
// the second.
void ShapeSlurInEditor(int column, int slot, int row, int headColumn, int headSlot, int headRow, bool headFirst);

}  // namespace lor
