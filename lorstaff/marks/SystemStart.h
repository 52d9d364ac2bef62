// Lorstaff's system start (bar code 252 of DrawBarCell): for the staff
// group that ends at a row, its brace (group type 3) or bracket (types 1
// and 2) left of the staves, and the thin line that joins the group's
// staves; on the main window and, while printing, on the print target.
#pragma once

#include <cstdint>

#include "marks/BarGroupSpans.h"

namespace lor::lorstaff {

// mode 3 (the page furniture) draws only the joining line.
void DrawSystemStart(std::int32_t mode, std::int32_t row, std::int32_t displayIndex, std::int32_t column,
                     const BarSpan& g);

}  // namespace lor::lorstaff
