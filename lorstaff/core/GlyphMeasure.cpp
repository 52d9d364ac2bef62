// Lorstaff measures glyphs on the print target (GlyphHeight,
// GlyphWidthTwips): the preview picture, or the printer while printing;
// between the two, the main window's measuring picture.
#include <stdexcept>
#include <string>

#include "core/Helpers.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Surface.h"
#include "render/PrintTarget.h"

namespace lor {

namespace {

Surface& MeasuringSurface() {
  if (PrintTarget != nullptr) return *PrintTarget;
  if (lorstaff::MeasuringPicture != nullptr) return *lorstaff::MeasuringPicture;
  throw std::logic_error("no picture to measure glyphs on");
}

}  // namespace

float GlyphHeight(const std::string& face, double size, std::uint8_t code) {
  return GlyphHeight(MeasuringSurface(), face, size, code);
}

float GlyphWidthTwips(const std::string& face, double size, std::uint8_t code) {
  return GlyphWidthTwips(MeasuringSurface(), face, size, code);
}

}  // namespace lor
