// Lornum's helpers that look at the page layout: the head columns and the
// rows drawn.
#pragma once

namespace lor::lornum {

// -1 when the grid row shown at the display row lies in the first system
// and its voice is numbered.
int IsFirstSystemNumberedRow(int displayRow);

// How many of the shown rows from the first shown one the page draws: the
// score's own rows. A small zoom gives the screen room for rows past the
// score's end, which stay blank.
int DrawnRowCount();

}  // namespace lor::lornum
