// The room a staff row's lyrics take: the row shown under a row with
// lyrics stands low enough for its ink (RowInk.h) to clear the last verse,
// so the lyrics between two staves of a system are crossed by neither
// staff. A row with a segno over it (risen over an ending's bracket)
// stands low enough for the segno to clear the ink of the row above. Laid
// out before every page redraw for the rows it shows and before a print
// job's page breaks for every row; never saved.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Lays out the room of the display rows first .. first + count - 1 (and
// of the row shown before them, whose lyrics push the first down); every
// other row has none. With `entryBoxes` (the screen during lyric entry)
// each of those rows keeps room for its lyric box too, so that no box
// covers the row under it while the user types.
void LayOutLyricRoom(std::int32_t firstDisplayRow, std::int32_t count, bool entryBoxes);

}  // namespace lor::lorstaff
