// What a staff page draws besides its cells: the five lines of a staff row
// (from `DrawPageFurniture`) and the tempo mark above the first note
// column of the first page (`DrawTempoMark`).
#pragma once

#include <cstdint>

namespace lor {

// The five lines (slots 19, 21, 23, 25, 27) of the staff row shown at the
// display row, from its start to the end of its last column.
void DrawStaffLines(std::int32_t displayRow);

// The tempo mark: a quarter-note glyph and the starting tempo, on the
// first page only and unless the layout hides it ("显示速度"). Draw it
// once per page.
void DrawTempoMark();

}  // namespace lor
