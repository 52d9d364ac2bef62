/*
 * Averages the row's column width over the drawn part of an arch: the twip distance between its
 * two joining points, divided by the columns between them.
 */
#include "render/ArcColumnPitch.h"

#include "core/PageGeometry.h"
#include "render/Coordinates.h"

namespace lor {

double ArcColumnPitch(double from, double to, std::int32_t row) {
  const auto pitch = [row](double a, double b) {
    if (a == b) return 0.0;
    return (FractionalColumnToX(static_cast<float>(b), row) - FractionalColumnToX(static_cast<float>(a), row)) /
           (b - a);
  };
  const double centre = from + (to - from) / 2 - 0.1;
  if (from < FirstNoteColumn) return pitch(centre, to);
  if (to > ColumnCount) return pitch(from, centre);
  return pitch(from, to);
}

}  // namespace lor
