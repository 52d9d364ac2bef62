// Lornum's output-device layer: every drawing operation of a page goes
// through here and lands on the screen picture (Pic0) or, while PrintMode
// is not 0, on the print target (the printer or the preview picture).
// Positions are twips; device pixels are twips / 15 on pictures and twips /
// the printer's twips per pixel on the printer.
#pragma once

#include <cstdint>
#include <string>

#include "core/PageGeometry.h"
#include "render/PrintTarget.h"

namespace lor {
class Surface;
}  // namespace lor

namespace lor::lornum {

// The main window's score picture; the surface every screen drawing uses.
extern Surface* Pic0;

// Width of "1" in the digit font, twips (its half height is
// DigitHalfHeight).
extern std::int32_t DigitWidth;
// Half the ink height of an octave dot, twips; measured with the digit font.
extern double OctaveDotRadius;

// The surface drawing goes to now: PrintTarget while PrintMode is not 0
// (and one is set), else Pic0. Pic0 must be set before anything draws.
Surface& CurrentSurface();
// The same, or null while there is none.
Surface* SurfaceNow();

bool IsPrinterDC(const Surface* surface);
float PrinterPixelFactor();
// The device pixels of a pen `width` screen pixels wide on the surface:
// on a printer as thick as on the screen.
int PenPixels(const Surface& surface, float width);
void SelectPen(float width);
// A pen of that width in `colour` (0x00BBGGRR).
void SelectPen(float width, std::int32_t colour);
void SetFontName(const std::string& face);
void SetFontSize(float size);
void SetFontBold(bool bold);
void SetFontItalic(bool italic);
void SetCurrentX(std::int32_t x);
void SetCurrentY(std::int32_t y);
void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void DrawCircle(std::int32_t x, std::int32_t y, std::int32_t radius);
void PrintText(const std::string& text);
void PrintNumberText(double value);
void PrintTextAt(std::int32_t x, std::int32_t y, const std::string& text);
// The same at a position worked out to a fraction of a twip, rounded half to even.
void PrintTextAtRounded(double x, double y, const std::string& text);
float GetColumnWidth();
float GetSlotHeight();
// Writes one character at a twips position on the surface; codes outside
// 0..255 have no character and are skipped.
void TextOutGlyph(Surface& surface, std::int32_t x, std::int32_t y, std::int32_t code);
// Measures the digit font on the surface drawing goes to now.
void MeasureFontsByMetrics();

}  // namespace lor::lornum
