// Lorstaff measures glyphs on the print target (GlyphHeight,
// GlyphWidthTwips): the preview picture, or the printer while printing.
#include <stdexcept>
#include <string>

#include "core/Helpers.h"
#include "platform/Surface.h"
#include "render/PrintTarget.h"

namespace lor {

namespace {

Surface& MeasuringSurface() {
  if (PrintTarget == nullptr) throw std::logic_error("no print target to measure glyphs on");
  return *PrintTarget;
}

}  // namespace

float GlyphHeight(const std::string& face, double size, std::uint8_t code) {
  return GlyphHeight(MeasuringSurface(), face, size, code);
}

float GlyphWidthTwips(const std::string& face, double size, std::uint8_t code) {
  return GlyphWidthTwips(MeasuringSurface(), face, size, code);
}

}  // namespace lor
