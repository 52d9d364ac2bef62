// The number of a bar above its bar line (`DrawBarNumber`), every
// BarNumberInterval + 1 bars, in a box unless BarNumberNoBox. Both
// programs' bar drawing calls it for the first shown row of a system.
#pragma once

#include <cstdint>

namespace lor {

// The bar number held by the bar cell (column, slot, row), its top-left at
// (x, y) twips, in the text face at fontSize points, on the staff drawing's
// surface.
void DrawBarNumber(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                   double fontSize);

}  // namespace lor
