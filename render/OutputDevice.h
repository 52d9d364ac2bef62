// The output-device layer: every drawing operation of a page goes through
// here and lands on the screen picture (Pic0) or, while PrintMode is not 0,
// on the print target (the printer or the preview picture). Positions are
// twips; device pixels are twips / 15 on pictures and twips / the printer's
// twips per pixel on the printer.
#pragma once

#include <cstdint>
#include <string>

namespace lor {

class Surface;

// 1 while a page is rendered for the print target, 0 for the screen.
extern std::int32_t PrintMode;
// 1 real printing, 4 preview or picture output.
extern std::int32_t PrintKind;
// The main window's score picture; the surface every screen drawing uses.
extern Surface* Pic0;
// The printer or the preview picture, used while PrintMode is not 0.
extern Surface* PrintTarget;

// Width of "1" in the digit font and half its height, twips.
extern std::int32_t DigitWidth;
extern std::int32_t DigitHalfHeight;

// The surface drawing goes to now: PrintTarget while PrintMode is not 0
// (and one is set), else Pic0. Pic0 must be set before anything draws.
Surface& CurrentSurface();

// Sets PrintMode and PrintTarget for the lifetime of the object and puts
// back the values it found, on every way out.
class PrintModeScope {
public:
    PrintModeScope(std::int32_t mode, Surface* target);
    ~PrintModeScope();
    PrintModeScope(const PrintModeScope&) = delete;
    PrintModeScope& operator=(const PrintModeScope&) = delete;

private:
    std::int32_t savedMode_;
    Surface* savedTarget_;
};

bool IsPrinterDC(const Surface* surface);
float PrinterPixelFactor();
void SelectPen(float width);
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
float GetColumnWidth();
float GetSlotHeight();
// Writes one character at a twips position on the surface; codes outside
// 0..255 have no character and are skipped.
void TextOutGlyph(Surface& surface, std::int32_t x, std::int32_t y, std::int32_t code);
void MeasureFonts();
void MeasureFontsByMetrics();

}  // namespace lor
