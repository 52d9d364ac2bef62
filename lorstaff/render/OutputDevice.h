// Where Lorstaff draws and how it measures glyphs: the output helpers of
// its 通用模块2 (TextOutGlyph, IsPrinterDC, GlyphWidthScaled,
// PrinterQualityScale) and the digit metrics MeasureFonts fills. Lorstaff
// has no output-device layer: each drawing statement goes to the main
// window, which is the score canvas (Form1), or while PrintMode is 1 to
// PrintTarget.
#pragma once

#include <cstdint>
#include <string>

namespace lor {
class Surface;
}  // namespace lor

namespace lor::lorstaff {

// Twips per grid column of the fixed offsets (accidentals, dashes, the
// row-head labels, group underlines).
inline constexpr double kColumnStep = 180.0;

// The main window's picture, the surface every screen drawing uses; null
// until the main window exists.
extern Surface* MainCanvas;

// The picture glyphs are measured on while there is no print target (the
// preview picture is closed and nothing prints); the main window keeps one
// while it exists.
extern Surface* MeasuringPicture;

// Half the width of "1" in the digit font, twips (its half height is the
// shared DigitHalfHeight); set by MeasureFonts.
extern std::int32_t DigitHalfWidth;

// True when the target is the printer's own surface; false for pictures
// and for no target at all.
bool IsPrinterDC(const Surface* target);

// Prints the one character of `code` with its cell's top-left at (x, y)
// twips, in the target's current font: twips / the printer's twips per
// pixel on the printer, twips / 15 elsewhere, rounded half to even. Codes
// outside 0..255 have no character and print nothing.
void TextOutGlyph(Surface& target, double x, double y, int code);

// factor x GlyphWidthTwips of the code, in PrintTarget's pixels.
float GlyphWidthScaled(const std::string& face, double size, std::uint8_t code, double factor);

// Pen widths on paper grow with the printer's resolution: while PrintMode
// is 1 on the printer, its dots per inch / 300 when that is at least 1;
// 1 everywhere else.
float PrinterQualityScale();

}  // namespace lor::lorstaff
