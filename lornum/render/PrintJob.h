// Steps of Lornum's print job.
#pragma once

namespace lor::lornum {

// PrintPageHeight := the zoomed page height for the two known paper kinds.
void SetPaperSizeGlobals();

}  // namespace lor::lornum
