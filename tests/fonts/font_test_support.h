#pragma once
// Shared helpers of the music-font tests: the built fonts, read directly
// from their files, and the geometry of one glyph in em units.
#include <QRawFont>
#include <QPointF>
#include <filesystem>
#include <QRectF>
#include <QString>

namespace lor::test {

// The folder the build writes the music fonts to.
std::filesystem::path BuiltFontFolder();

// Creates the application and registers the built music fonts once.
void LoadMusicFonts();

// Lorfontw<font> from the build folder at 1000 pixels, so one pixel is one
// font unit and em fractions read directly.
const QRawFont& RawMusicFont(int font);

// The string to draw character `code` of a music font with: the code point
// itself, or its private-area alias U+F000 + code where the font leaves the
// code point out (as the drawing surface does).
QString MusicString(int font, int code);

struct GlyphGeometry {
  bool mapped = false;  // the code has a glyph of the font's own
  bool inked = false;   // ... and that glyph draws something
  QRectF box;           // text box: advance x line height, top-left at (0, 0)
  QRectF ink;           // outline bounds in the same frame (y grows down)
};

GlyphGeometry Geometry(int font, int code);

// Whether the outline of the code covers a point of its box frame.
bool InkAt(int font, int code, QPointF point);

}  // namespace lor::test
