// Lornum's change of paper width.
#pragma once

namespace lor::lornum {

// Carries the score over to the column count of the newly chosen paper
// through ConvertScoreWidth, and widens the main window's horizontal
// scroll bar (SetHorizontalScrollMax) when the paper is wider than Pic0.
void RelayoutForPaper();

}  // namespace lor::lornum
