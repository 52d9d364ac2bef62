// Steps of Lornum's print job.
#pragma once

namespace lor::lornum {

// PrintPageHeight := the zoomed page height for the two known paper kinds.
void SetPaperSizeGlobals();
// Rebuilds PageTable from the row heights: a row whose bottom would pass
// PrintPageHeight - 1400 opens the next page. FirstShownRow ends at 0.
void ComputePageBreaks();

}  // namespace lor::lornum
