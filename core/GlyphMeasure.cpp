// Measuring one glyph, or a text, of a font on a surface.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/Helpers.h"
#include "platform/Surface.h"

namespace lor {

namespace {

// The one-character text of a font code (codes are Latin-1 characters).
std::string CharText(std::uint8_t code) {
  // Codes from 0x80 up take two bytes in UTF-8: the top two bits go into the lead byte, the low
  // six into the second. Code 0xE9 becomes 0xC3 0xA9.
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return std::string{static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

}  // namespace

int GlyphWidth(Surface& surface, std::uint8_t code) {
  if (surface.FontIsTrueType()) {
    // A and C are the side bearings and may be negative where a glyph overhangs its cell, so the
    // sum is the advance and not the inked width.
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
  // A glyph 10 pixels wide on a picture gives 150 twips.
  const double twipsPerPixel = surface.IsPrinterDC() ? surface.TwipsPerPixelX() : 15.0;
  return static_cast<float>(GlyphWidth(surface, code) * twipsPerPixel);
}

InkBox GlyphInkTwips(Surface& surface, const std::string& face, double size, std::uint8_t code) {
  surface.SetFontName(face);
  surface.SetFontSize(size);
  const InkBox ink = surface.GlyphInk(code);
  const double tx = surface.IsPrinterDC() ? surface.TwipsPerPixelX() : 15.0;
  const double ty = surface.IsPrinterDC() ? surface.TwipsPerPixelY() : 15.0;
  return {ink.left * tx, ink.top * ty, ink.right * tx, ink.bottom * ty};
}

InkBox TextInkTwips(Surface& surface, const std::string& face, double size, std::string_view text) {
  std::optional<InkBox> ink;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const InkBox glyph = GlyphInkTwips(surface, face, size, static_cast<std::uint8_t>(text[i]));
    // An empty box merged in would stretch the result to a place without ink. The blank still
    // moves later glyphs, as the advance is measured over the whole text before them.
    if (glyph.right <= glyph.left) continue;  // a blank
    // Measured after GlyphInkTwips has set the face and size, which this width depends on.
    const double advance = surface.TextWidth(text.substr(0, i));
    const InkBox placed{advance + glyph.left, glyph.top, advance + glyph.right, glyph.bottom};
    // The first inked glyph starts the box; merging with a zero box would pin it to the origin.
    if (!ink) {
      ink = placed;
      continue;
    }
    ink->left = std::min(ink->left, placed.left);
    ink->top = std::min(ink->top, placed.top);
    ink->right = std::max(ink->right, placed.right);
    ink->bottom = std::max(ink->bottom, placed.bottom);
  }
  return ink.value_or(InkBox{});
}

}  // namespace lor
