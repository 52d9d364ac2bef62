// Lornum measures glyphs on the screen picture, or on the print target
// while printing.
#include <stdexcept>
#include <string>

#include "core/Helpers.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Surface.h"

namespace lor {

using namespace lornum;

namespace {

// Where measuring happens now: the print target while printing, else the
// screen picture.
Surface& MeasuringSurface() {
  Surface* s = PrintMode == 1 && PrintTarget ? PrintTarget : Pic0;
  if (!s) throw std::logic_error("no surface to measure glyphs on");
  return *s;
}

}  // namespace

float GlyphHeight(const std::string& face, double size, std::uint8_t code) {
  return GlyphHeight(MeasuringSurface(), face, size, code);
}

float GlyphWidthTwips(const std::string& face, double size, std::uint8_t code) {
  return GlyphWidthTwips(MeasuringSurface(), face, size, code);
}

}  // namespace lor
