// Growing the score downwards, keeping its contents.
#pragma once

namespace lor {

// Makes the score end at `row`: LastRow := row, the score scroll bar's
// maximum := LastRow - 1, grid rows -15..row + 16. Throws
// std::out_of_range beyond kMaxLastRow.
void GrowScoreToRow(float row);

}  // namespace lor
