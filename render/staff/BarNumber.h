// The number of a bar above its bar line (`DrawBarNumber`), every
// BarNumberInterval + 1 bars, in a box unless BarNumberNoBox. Both
// programs' bar drawing calls it for the first shown row of a system, and
// the room between rows reads where the numbers stand, so that the verse
// and the marks of the row above keep clear of them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Surface.h"

namespace lor {

// The numbers are shown (the program's option, and the layout's box "不显示小节序号" not ticked).
bool BarNumbersShown();

// True for the display row that carries its system's bar numbers: the
// score's first, or one whose system follows the system of the row shown
// above it.
bool CarriesBarNumbers(std::int32_t displayIndex);

// The bar number held by the bar cell (column, slot, row), over a bar line
// at barX (twips) whose line starts at barTop, on the staff drawing's
// surface.
void DrawBarNumber(double barX, double barTop, std::int32_t column, std::int32_t slot, std::int32_t row);

// The ink of the numbers shown over the bar lines of the row drawn on the
// display row, twips on it: a box a number, none where the row carries no
// numbers or none are shown.
std::vector<InkBox> BarNumbersInk(std::int32_t row, std::int32_t displayRow);

}  // namespace lor
