// Drawing of bar cells: bar lines joined across the staves of a group,
// repeat signs with their dots, FINE / D.S. / D.C., the segno, bar numbers,
// and (bar code 252) the line, bracket or brace at the start of a system.
#pragma once

#include <cstdint>

#include "marks/BarGroupSpans.h"

namespace lor::lornum {

// The leftmost x (twips) that the system start of a shown row reaches: its
// bracket or brace, else its start line.
double SystemStartLeft(std::int32_t row, std::int32_t displayIndex);

// The right edge (twips) of the figure the bar cell of code barCode in the
// column is drawn with: a staff row's lines end there.
double BarFigureRight(std::int32_t barCode, std::int32_t column, std::int32_t row);

// Draws one bar cell. mode 3: the system line of the page furniture; x and
// y are not read, and for the segno (247) they receive its centre.
// barMark: 1 the bar's duration is wrong, 2 an empty bar while printing.
void DrawBarCell(std::int32_t mode, std::int32_t column, std::int32_t slot, std::int32_t& x, std::int32_t tableColumn,
                 std::int32_t& y, std::int32_t row, std::int32_t displayIndex, std::int32_t barCode,
                 std::uint8_t barMark);

}  // namespace lor::lornum
