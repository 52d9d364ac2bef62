// Measuring one glyph of a font on the screen picture or the print target.
#include <stdexcept>
#include <string>

#include "core/Helpers.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Surface.h"

namespace lor {

namespace {

// The one-character text of a font code (codes are Latin-1 characters).
std::string CharText(std::uint8_t code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return std::string{static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

// Where measuring happens now: the print target while printing, else the
// screen picture.
Surface& MeasuringSurface() {
  Surface* s = PrintMode == 1 && PrintTarget ? PrintTarget : Pic0;
  if (!s) throw std::logic_error("no surface to measure glyphs on");
  return *s;
}

}  // namespace

int GlyphWidth(Surface& surface, std::uint8_t code) {
  if (surface.FontIsTrueType()) {
    const AbcWidths w = surface.GetCharABCWidthsA(code);
    return w.A + w.B + w.C;
  }
  return surface.GetCharWidthA(code);
}

float GlyphHeight(Surface& surface, const std::string& face, double size, std::uint8_t code) {
  surface.SetFontName(face);
  surface.SetFontSize(size);
  return static_cast<float>(surface.TextHeight(CharText(code)));
}

float GlyphWidthTwips(Surface& surface, const std::string& face, double size, std::uint8_t code) {
  surface.SetFontName(face);
  surface.SetFontSize(size);
  const double twipsPerPixel = surface.IsPrinterDC() ? surface.TwipsPerPixelX() : 15.0;
  return static_cast<float>(GlyphWidth(surface, code) * twipsPerPixel);
}

float GlyphHeight(const std::string& face, double size, std::uint8_t code) {
  return GlyphHeight(MeasuringSurface(), face, size, code);
}

float GlyphWidthTwips(const std::string& face, double size, std::uint8_t code) {
  return GlyphWidthTwips(MeasuringSurface(), face, size, code);
}

}  // namespace lor
