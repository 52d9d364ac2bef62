// How far the ink of a staff row reaches below and above it: the heads,
// stems and flags of every melody of the row, the marks of its cells
// (articulations, fermatas, octave marks and lines, palette symbols …),
// the counts and brackets of its tuplets,
// the segnos over its bar lines and the jump words under them.
// The lyrics under a row start below all of it, and the row shown under
// lyrics stands low enough for its ink to clear them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Surface.h"

namespace lor::lorstaff {

// The bottom in twips of the row's ink on the display row; far above the
// page when the row holds nothing.
double RowInkBottom(std::int32_t row, std::int32_t displayRow);

// The top in twips of the row's ink, its staff's top line included for a
// staff row; far below the page when the row holds nothing.
double RowInkTop(std::int32_t row, std::int32_t displayRow);

// Each piece of the row's ink as a box in twips: a column's notes a
// head's width either side of it, each mark as RowInkBottom reads it.
void RowInkBoxes(std::int32_t row, std::int32_t displayRow, std::vector<InkBox>& boxes);

// The bottom in twips of the ink of the row's mark cells alone that
// reaches over [left, right] (twips); far above the page where none does.
double RowMarksBottomOver(std::int32_t row, std::int32_t displayRow, double left, double right);

}  // namespace lor::lorstaff
