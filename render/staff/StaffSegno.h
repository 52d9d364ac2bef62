// The segno of a staff page (bar code 247) over the top of its bar line,
// centred on the bar line: the screen draws it 130 twips over the top, a
// printed page sets its text cell 700 twips over it, at 20 points. It keeps
// a blank over its staff's top line, and where the notes, stems, digits or
// marks of the columns round it reach up to it, it stands higher, a blank
// over their ink, still at its bar line. Where it would meet the line of an
// ending's bracket it stands over the line, a blank between them; the
// tempo mark, the composer's line and the rows above keep clear of it
// where it stands.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Surface.h"

namespace lor {


// The y the screen centres the glyph on, at the bar line x of `column`
// over `barTop`, on the row shown at displayIndex.
double StaffSegnoScreenY(std::int32_t column, double x, double barTop, std::int32_t displayIndex);

// The top-left of the glyph's text cell on a printed page (`target`) and
// its point size.
struct StaffSegnoCell {
  double left = 0, top = 0, size = 0;
};
StaffSegnoCell StaffSegnoOnPaper(Surface& target, std::int32_t column, double x, double barTop,
                                 std::int32_t displayIndex);

// How far a segno over the bar line of `column` on the row shown at
// displayIndex, its ink on the page at `ink` (twips), rises: to a blank
// over its staff's top line, and over the ink of the notes, stems, digits,
// octave dots and marks of the columns round it that reach up to it, a
// blank between them. Both editions' segnos stand so.
double SegnoRiseOverNotes(std::int32_t column, std::int32_t displayIndex, const InkBox& ink);

// The top in twips of the ink of the segnos of the row shown at
// displayIndex that reach over [left, right], as the current drawing
// (screen or paper) sets them; none where none does.
std::optional<double> StaffSegnosTop(std::int32_t displayIndex, double left, double right);

}  // namespace lor
