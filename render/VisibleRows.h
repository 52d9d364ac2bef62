// The list of drawn rows. Hidden, text and interlude rows are left out
// unless every row is shown (LineSettingsMode); all vertical coordinates
// walk this list.
#pragma once

#include <cstdint>
#include <vector>

namespace lor {

// Entry 0 is -1; entry i + 1 is the grid row drawn at display row i.
extern std::vector<std::int32_t> VisibleRowMap;
// Entry r + 1: display index of the last shown row at or before grid row r.
extern std::vector<std::int32_t> RowToDisplayRow;

// The grid row shown at a display row; the display row itself when the map
// does not reach that far (no hidden rows there).
std::int32_t GridRowOfDisplayRow(std::int32_t displayRow);
// The display row of a grid row, 0 before the first shown row.
std::int32_t DisplayRowOfGridRow(std::int32_t row);

void RebuildVisibleRowMap();
void TrimEmptyPages();

}  // namespace lor
