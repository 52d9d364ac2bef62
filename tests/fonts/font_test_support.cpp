/*
 * Reads glyphs straight from the built font files through QRawFont, so measurements bypass Qt's
 * font matching. A code becomes a string, then a glyph index, then an outline, whose baseline
 * coordinates are shifted by the ascent into the box frame.
 */
#include "tests/fonts/font_test_support.h"

#include <QPainterPath>
#include <QString>
#include <array>
#include <string>

#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"

namespace lor::test {

std::filesystem::path BuiltFontFolder() { return std::filesystem::path(LOR_BINARY_DIR) / "fonts"; }

void LoadMusicFonts() {
  static const bool loaded = [] {
    EnsureApplication();
    return RegisterMusicFonts(BuiltFontFolder());
  }();
  (void)loaded;
}

const QRawFont& RawMusicFont(int font) {
  // Kept for the whole run and never destroyed: a font engine must not be
  // released after the application object is gone.
  static std::array<QRawFont*, 4> fonts{};
  // The checked at() throws for a font outside 0 to 3, before the unchecked indexing below can
  // run.
  if (!fonts.at(font)) {
    EnsureApplication();
    const auto file = BuiltFontFolder() / ("Lorfontw" + std::to_string(font) + ".ttf");
    fonts[font] = new QRawFont(QString::fromStdString(file.string()), 1000.0);
  }
  return *fonts[font];
}

QString MusicString(int font, int code) {
  // Code 173, for example, is not reported as supported, so it becomes U+F0AD.
  const char32_t point = RawMusicFont(font).supportsCharacter(static_cast<uint>(code))
                             ? static_cast<char32_t>(code)
                             : static_cast<char32_t>(0xF000 + code);
  return QString::fromUcs4(&point, 1);
}

GlyphGeometry Geometry(int font, int code) {
  const QRawFont& raw = RawMusicFont(font);
  GlyphGeometry g;
  const QList<quint32> index = raw.glyphIndexesForString(MusicString(font, code));
  // Glyph index 0 means the font has no such character; the result then keeps both flags false and
  // empty rectangles.
  if (index.size() != 1 || index[0] == 0) return g;
  g.mapped = true;
  const QList<QPointF> advance = raw.advancesForGlyphIndexes(index);
  g.box = QRectF(0, 0, advance[0].x(), raw.ascent() + raw.descent());
  const QPainterPath path = raw.pathForGlyph(index[0]);
  g.inked = !path.isEmpty();
  // With an ascent of 1450, ink centred on the baseline lands at y 1450, halfway down a 2900 high
  // box.
  g.ink = path.boundingRect().translated(0, raw.ascent());
  return g;
}

bool InkAt(int font, int code, QPointF point) {
  const QRawFont& raw = RawMusicFont(font);
  const QList<quint32> index = raw.glyphIndexesForString(MusicString(font, code));
  if (index.size() != 1) return false;
  // Moves the point from the box frame back to the outline's baseline frame, the reverse of the
  // shift in Geometry.
  return raw.pathForGlyph(index[0]).contains(point - QPointF(0, raw.ascent()));
}

}  // namespace lor::test
