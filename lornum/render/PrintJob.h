// Steps of Lornum's print job.
#pragma once

#include "render/PrintJob.h"

namespace lor::lornum {

// PrintPageHeight := the zoomed page height for the two known paper kinds.
void SetPaperSizeGlobals();

// The paper of the layout centre, portrait or landscape, twips as it lies,
// as the page is laid out on it before the zoom.
PageSize LayoutPaper();

}  // namespace lor::lornum
