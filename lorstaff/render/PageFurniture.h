// Lorstaff's page furniture (DrawPageFurniture) besides the staff lines and
// the system lines: the row numbers in the left margin ("显示行数", option
// 1181), the vertical guide line before the first note column
// (Settings[354]), which rows get the line that opens their system, and the
// play cursor put back after a full redraw. With "纯粹音符" (PureNotes) the
// page has neither staff lines, row numbers nor guide line.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// True unless "纯粹音符" hides the staff lines, row numbers and guide line.
bool PageShowsStaffFurniture();

// The guide line, on the screen only.
void DrawGuideLine();

// The row numbers of the rows shown from display row `first`: with several
// voices the voice and the row number, each after a blank, else the display position, its
// digits stacked from 10 on and none from 1000.
void DrawRowNumbers(std::int32_t first, std::int32_t count);

// Whether the system line opens grid row `row`'s system: a system of two or
// more shown staves; outside the row-property mode only when more than one
// of them is a normal row; while printing not for a row left out of the
// print or past the score's last row.
bool OpensSystemWithLine(std::int32_t row);

}  // namespace lor::lorstaff
