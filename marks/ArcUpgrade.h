// Old staff files mark tuplets (16/17), slurs (30/31) and ties (32/33) by
// cell codes alone. The upgrade gives each such cell its arc mark text and
// makes it a mark cell of code 30 (head) or 31 (tail).
#pragma once

namespace lor {

// Works on the freshly imported score in place, rows 0..LastRow. Every head
// takes a new pair number; a tail takes the number of the latest head of
// its kind (ties: of its slot) in this score, met in the scan voice by
// voice, row by row, left to right. A text the cell already holds is kept
// beside the new item.
void UpgradeArcTags();

}  // namespace lor
