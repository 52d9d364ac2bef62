// Lorstaff's bar cells (DrawBarCell): the bar line of a bar code, joined
// across the staves of a staff group, with its repeat dots, its "FINE",
// "D.S." or "D.C." or its segno, and for the system start (code 252) the
// bracket or brace and the line joining the group. Drawn on the main
// window and, while printing, once more on the print target in printer
// pens. Before drawing it brings the percussion state and, at bars with
// their own settings, the voice settings up to the bar.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// mode 0 from the page redraw, 3 from the page furniture (system line
// only). For the segno (247) x and y receive its centre. checkByte 1 marks
// a bar that does not add up to the metre.
void DrawBarCell(std::int32_t mode, std::int32_t column, std::int32_t slot, std::int32_t& x, std::int32_t tableColumn,
                 std::int32_t& y, std::int32_t row, std::int32_t displayIndex, std::int16_t code,
                 std::uint8_t checkByte);

}  // namespace lor::lorstaff
