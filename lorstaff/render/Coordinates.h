// Lorstaff's row head and note columns behind the conversions of
// render/Coordinates.h: no zoom, the head as wide as the clef and the
// widest key signature of the system; on a page, the columns where the
// spacing of their system (lorstaff/render/SystemSpacing.h) has moved them.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// The row head: 465 twips for the clef; with a key, the widest key of the
// row's system after the clef, a staff space for each of its accidentals;
// on the first system, room for the time signature and a staff space
// after it; when a note of the system's first note column has an
// accidental, room for it a staff space clear of all that, and when one
// is tied from the system above, room for the tie.
double HeaderWidth(std::int32_t row);

// While one lives, each row's head width is worked out once and then kept:
// for a pass that reads many columns of many rows (every column's x takes
// the head's width) and changes no cell meanwhile.
class RowHeadWidthMemo {
 public:
  RowHeadWidthMemo();
  ~RowHeadWidthMemo();
  RowHeadWidthMemo(const RowHeadWidthMemo&) = delete;
  RowHeadWidthMemo& operator=(const RowHeadWidthMemo&) = delete;

 private:
  bool outer_;
};
// Where the ink of the row head (clef, key, and time on the first system)
// ends, twips.
double RowHeadInkEnd(std::int32_t row);
// The x of a (possibly fractional) column as the columns stand before the
// spacing of the system moves them.
double UnspacedColumnX(double column, std::int32_t row);
// The note columns share what the head leaves of the line, unrounded.
double ExactColumnWidth(std::int32_t row);

}  // namespace lor::lorstaff
