// Old staff files mark tuplets (16/17), slurs (30/31) and ties (32/33) by
// cell codes alone. The upgrade gives each such cell its arc mark text and
// makes it a mark cell of code 30 (head) or 31 (tail).
#pragma once

namespace lor {

// Works on the freshly imported score in place. Every head takes a new
// pair number; a tail takes the number of the latest head of its kind
// (ties: of its slot), met in the scan voice by voice, row by row, left to
// right. Tie heads stay pending from one call to the next.
void UpgradeArcTags();

}  // namespace lor
