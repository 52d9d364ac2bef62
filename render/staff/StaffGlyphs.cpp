/*
 * Places each music glyph by its centre, through one of two paths: a pixel copy from the glyph
 * atlas or a character written in the music font. The drawing and width functions choose the path
 * by the same test, so a measured width matches what gets drawn. The font path multiplies the
 * music size by the glyph's share in the atlas. Lines go straight to the staff surface, whose pen
 * width a scoped object sets and restores.
 */
#include "render/staff/StaffGlyphs.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/GlyphAtlas.h"
#include "render/PrintTarget.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// Only size exactly 1.0 qualifies, since the copy does not scale; a code whose box has no width
// falls back to the font.
bool FromAtlas(std::int32_t code, double size) {
  return PrintMode != 1 && size == 1.0 && GlyphAtlasPicture != nullptr && AtlasBox(code).width > 0;
}

// The share of the music size at which the atlas holds a glyph: the small
// signs (accidentals, dots) are rendered smaller there, and printing must
// give them the same size as the screen does. 1 while there is no atlas.
double AtlasSizeShare(std::int32_t code) {
  const GlyphBox box = AtlasBox(code);
  const GlyphBox head = AtlasBox(staff_glyph::kFilledHead);
  if (box.height <= 0 || head.height <= 0) return 1.0;
  // A box 10 high beside a filled head's 20 gives 0.5, halving the point size.
  return static_cast<double>(box.height) / head.height;
}

}  // namespace

double StaffMusicSize(double size) { return static_cast<double>(FontSlots[5].size) * FontScale * size; }

void DrawStaffGlyph(std::int32_t code, double x, double y, double size) {
  if (code < 0 || code > 255) return;
  Surface& s = StaffSurface();
  if (FromAtlas(code, size)) {
    const GlyphBox box = AtlasBox(code);
    // Twips become pixels at 15 each: x = 1500 with a box 11 wide gives 94.5, which rounds to the
    // even 94.
    CopyAtlasGlyph(s, RoundHalfEven(x / 15.0 - box.width / 2.0), RoundHalfEven(y / 15.0 - box.height / 2.0), code);
    return;
  }
  const double points = StaffMusicSize(size) * AtlasSizeShare(code);
  const auto ch = static_cast<std::uint8_t>(code);
  const double w = GlyphWidthTwips(s, kStaffMusicFace, points, ch);
  const double h = GlyphHeight(s, kStaffMusicFace, points, ch);
  StaffTextOut(s, RoundHalfEven(x - w / 2), RoundHalfEven(y - h / 2), code);
}

double StaffGlyphWidth(std::int32_t code, double size) {
  if (code < 0 || code > 255) return 0;
  if (FromAtlas(code, size)) return AtlasBox(code).width * 15.0;
  return GlyphWidthTwips(StaffSurface(), kStaffMusicFace, StaffMusicSize(size) * AtlasSizeShare(code),
                         static_cast<std::uint8_t>(code));
}

// Measures through the font even when the atlas would supply the picture; subtracting half the
// width and height moves the origin from the box's corner to its centre.
InkBox StaffGlyphInk(std::int32_t code, double size) {
  if (code < 0 || code > 255) return {};
  Surface& s = StaffSurface();
  const double points = StaffMusicSize(size) * AtlasSizeShare(code);
  const auto ch = static_cast<std::uint8_t>(code);
  const double w = GlyphWidthTwips(s, kStaffMusicFace, points, ch);
  const double h = GlyphHeight(s, kStaffMusicFace, points, ch);
  const InkBox ink = GlyphInkTwips(s, kStaffMusicFace, points, ch);
  return {ink.left - w / 2, ink.top - h / 2, ink.right - w / 2, ink.bottom - h / 2};
}

void DrawStaffLine(double x1, double y1, double x2, double y2) { StaffSurface().Line(x1, y1, x2, y2); }

StaffPen::StaffPen(double screenPixels) : surface_(StaffSurface()), saved_(surface_.DrawWidth()) {
  const double twipsPerPixel = surface_.IsPrinterDC() ? surface_.TwipsPerPixelX() : 15.0;
  // With a scale of 1 and 2.4 twips per printer pixel, one screen pixel becomes 6.25, so 6; the
  // floor of 1 keeps thin lines from rounding to 0.
  surface_.SetDrawWidth(std::max(1, RoundHalfEven(screenPixels * StaffScale() * 15.0 / twipsPerPixel)));
}

StaffPen::~StaffPen() { surface_.SetDrawWidth(saved_); }

}  // namespace lor
