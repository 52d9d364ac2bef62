// The segno of a staff page (bar code 247) over the top of its bar line,
// centred on the bar line: the screen draws it 130 twips over the top, a
// printed page sets its text cell 700 twips over it, at 20 points. Where
// it would meet the line of an ending's bracket it stands over the line, a
// blank between them; the tempo mark, the composer's line and the rows
// above keep clear of it where it stands.
#pragma once

#include <cstdint>
#include <optional>

namespace lor {

class Surface;

// The y the screen centres the glyph on, at the bar line x over `barTop`,
// on the row shown at displayIndex.
double StaffSegnoScreenY(double x, double barTop, std::int32_t displayIndex);

// The top-left of the glyph's text cell on a printed page (`target`) and
// its point size.
struct StaffSegnoCell {
  double left = 0, top = 0, size = 0;
};
StaffSegnoCell StaffSegnoOnPaper(Surface& target, double x, double barTop, std::int32_t displayIndex);

// The top in twips of the ink of the segnos of the row shown at
// displayIndex that reach over [left, right], as the current drawing
// (screen or paper) sets them; none where none does.
std::optional<double> StaffSegnosTop(std::int32_t displayIndex, double left, double right);

}  // namespace lor
