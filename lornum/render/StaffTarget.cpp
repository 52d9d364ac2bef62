// Lornum's target of the staff drawers: its output-device layer and its zoom.
#include "render/staff/StaffTarget.h"

#include "core/PageGeometry.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"

namespace lor {

Surface& StaffSurface() { return lornum::CurrentSurface(); }

double StaffScale() { return lornum::Zoom; }

void StaffTextOut(Surface& surface, std::int32_t x, std::int32_t y, std::int32_t code) {
  lornum::TextOutGlyph(surface, x, y, code);
}

double BarNumberPoints() { return FontScale * FontSlots[10].size; }

}  // namespace lor
