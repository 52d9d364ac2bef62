// Bar numbering and the bar-line strokes of numbered rows, as the page
// redraw needs them.
#pragma once

#include <cstdint>

namespace lor {

// Numbers the bars of the score in reading order into the PlayLength of
// their bar cells (the last voice of each system carries the count) and
// records each bar's cell and the settings entry in force in SettingsSet.
void NumberBars();

// Draws the bar line of a bar cell (codes 4, 241..251) over its row: a
// thin stroke, a second stroke for the double and final kinds, repeat dots
// for the repeat kinds, and the bar number above the first shown row of
// a system. The row-start bar (252) of a single row draws nothing.
void DrawBarCell(std::int32_t column, std::int32_t x, std::int32_t row, std::int32_t displayRow,
                 std::int32_t barKind);

}  // namespace lor
