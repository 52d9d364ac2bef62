#include "render/staff/BarNumber.h"

#include <cstdlib>
#include <string>

#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/PageOptions.h"
#include "render/staff/StaffTarget.h"

namespace lor {

void DrawBarNumber(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                   double fontSize) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::int32_t n = RoundHalfEven(ScoreGrid.Get(column, slot, row).PlayLength);
  if (BarNumberInterval + 1 == 0 || n % (BarNumberInterval + 1) != 0) return;
  Surface& s = StaffSurface();
  s.SetFontName(TextFontFace);
  s.SetFontSize(static_cast<float>(fontSize));
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.PrintNumber(n);
  if (BarNumberNoBox != 0) return;
  // The box holds the number as printed, with its sign place.
  const double w = s.TextWidth("1");
  const double characters = static_cast<double>(std::to_string(std::abs(n)).size()) + 1;
  s.Line(x + w / 2, y, x + w / 2 + w * characters, y + 2 * w, LineShape::Box);
}

}  // namespace lor
