#include "render/staff/RepeatDots.h"

#include "platform/Surface.h"

namespace lor {

void DrawRepeatDot(Surface& surface, double x, double y, double scale) {
  // The outline in the finest pen: a bar line's wide pen would swell it.
  const int width = surface.DrawWidth();
  surface.SetDrawWidth(1);
  surface.SetFillStyle(kFillSolid);
  surface.Circle(x, y, kRepeatDotRadius * scale);
  surface.SetFillStyle(kFillTransparent);
  surface.SetDrawWidth(width);
}

}  // namespace lor
