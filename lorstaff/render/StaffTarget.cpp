// Lorstaff's target of the staff drawers: the main window's canvas, or the
// print target while printing. Lorstaff has no zoom.
#include "render/staff/StaffTarget.h"

#include <stdexcept>

#include "core/PageGeometry.h"
#include "lorstaff/render/OutputDevice.h"
#include "render/PrintTarget.h"

namespace lor {

Surface& StaffSurface() {
  if (PrintMode != 0 && PrintTarget != nullptr) return *PrintTarget;
  if (lorstaff::MainCanvas == nullptr) throw std::logic_error("no score canvas to draw on");
  return *lorstaff::MainCanvas;
}

double StaffScale() { return 1.0; }

void StaffTextOut(Surface& surface, std::int32_t x, std::int32_t y, std::int32_t code) {
  lorstaff::TextOutGlyph(surface, x, y, code);
}

double BarNumberPoints() { return 10 * FontScale; }

}  // namespace lor
