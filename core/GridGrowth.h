// Growing the score downwards, keeping its contents.
#pragma once

namespace lor {

// Makes the score end at `row`: LastRow := row, the score scroll bar's
// maximum := LastRow - 1, grid rows -15..row + 16. Throws
// std::out_of_range beyond kMaxLastRow.
void GrowScoreToRow(float row);

// The score scroll bar passed the last page: LastRow grows by 16, the
// scroll bar's maximum becomes LastRow + 1 and the grid reaches that
// maximum + 16. False, and nothing changed, when the score cannot grow.
bool GrowScoreBy16Rows();

}  // namespace lor
