// Lornum's helpers that look at the page layout: the head columns and the
// rows drawn.
#pragma once

namespace lor::lornum {

// -1 when the grid row shown at the display row lies in the first system
// and its voice is numbered.
int IsFirstSystemNumberedRow(int displayRow);

}  // namespace lor::lornum
