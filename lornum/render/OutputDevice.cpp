/*
 * Sends each drawing call to one surface, picked afresh at the call from PrintMode, PrintTarget
 * and Pic0, so a change of these redirects the very next call. Lines, pens and glyphs are
 * converted here from twips or screen pixels to device pixels, while text positions and circles
 * are handed on in twips. The measuring functions at the end fill the shared digit and octave dot
 * sizes, which hold only for the surface and FontScale they were measured with.
 */
#include "lornum/render/OutputDevice.h"

#include <stdexcept>

#include "core/Helpers.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"

namespace lor::lornum {

Surface* Pic0 = nullptr;
std::int32_t DigitWidth = 0;
double OctaveDotRadius = 0;

Surface& CurrentSurface() {
  Surface* surface = SurfaceNow();
  if (surface == nullptr) throw std::logic_error("no score picture to draw on");
  return *surface;
}

Surface* SurfaceNow() { return PrintMode != 0 && PrintTarget != nullptr ? PrintTarget : Pic0; }

bool IsPrinterDC(const Surface* surface) { return surface != nullptr && surface->IsPrinterDC(); }

float PrinterPixelFactor() {
  // With 2.4 twips per pixel the factor is 8 / 2.4, about 3.33. IsPrinterDC is false for null, so
  // PrintTarget is not dereferenced when unset.
  if (PrintMode == 1 && IsPrinterDC(PrintTarget)) return static_cast<float>(8.0 / PrintTarget->TwipsPerPixelX());
  return 1.0f;
}

void SelectPen(float width) { SelectPen(width, QBColor(0)); }

// A width of 1 on a printer with 2.4 twips per pixel gives 15 / 2.4 = 6.25, so 6 pixels. Halves go
// to the even number: on a picture both 1.5 and 2.5 become 2.
int PenPixels(const Surface& surface, float width) {
  double pixels = width;
  if (PrintMode != 0 && surface.IsPrinterDC()) pixels = width * 15.0 / surface.TwipsPerPixelX();
  return RoundHalfEven(pixels);
}

void SelectPen(float width, std::int32_t colour) {
  Surface& s = CurrentSurface();
  s.ExtCreatePen(PenPixels(s, width), colour);
}

void SetFontName(const std::string& face) { CurrentSurface().SetFontName(face); }
void SetFontSize(float size) { CurrentSurface().SetFontSize(size); }
void SetFontBold(bool bold) { CurrentSurface().SetFontBold(bold); }
void SetFontItalic(bool italic) { CurrentSurface().SetFontItalic(italic); }
void SetCurrentX(std::int32_t x) { CurrentSurface().SetCurrentX(x); }
void SetCurrentY(std::int32_t y) { CurrentSurface().SetCurrentY(y); }

void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Surface& s = CurrentSurface();
  double tx = 15.0, ty = 15.0;
  if (PrintMode != 0 && s.IsPrinterDC()) {
    tx = s.TwipsPerPixelX();
    ty = s.TwipsPerPixelY();
  }
  // Each end is rounded from its own absolute position, not from a rounded length, so lines that
  // share an end in twips meet on the same pixel.
  s.MoveToEx(RoundHalfEven(x1 / tx), RoundHalfEven(y1 / ty));
  s.LineTo(RoundHalfEven(x2 / tx), RoundHalfEven(y2 / ty));
}

void DrawCircle(std::int32_t x, std::int32_t y, std::int32_t radius) { CurrentSurface().Circle(x, y, radius); }

void PrintText(const std::string& text) { CurrentSurface().Print(text); }

void PrintNumberText(double value) { CurrentSurface().PrintNumber(value); }

void PrintTextAt(std::int32_t x, std::int32_t y, const std::string& text) {
  Surface& s = CurrentSurface();
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(text);
}

void PrintTextAtRounded(double x, double y, const std::string& text) {
  PrintTextAt(RoundHalfEven(x), RoundHalfEven(y), text);
}

float GetColumnWidth() { return NominalColumnWidth; }
float GetSlotHeight() { return SlotHeight; }

void TextOutGlyph(Surface& surface, std::int32_t x, std::int32_t y, std::int32_t code) {
  // Must come before the cast, which would wrap 256 round to character 0.
  if (code < 0 || code > 255) return;
  const auto ch = static_cast<std::uint8_t>(code);
  if (surface.IsPrinterDC()) {
    const int px = RoundHalfEven(x / surface.TwipsPerPixelX());
    const int py = RoundHalfEven(y / surface.TwipsPerPixelY());
    // Overprinting darkens the thin strokes of the music fonts on paper.
    for (int i = 0; i < 31; ++i) surface.TextOutA(px, py, ch);
    return;
  }
  surface.TextOutA(RoundHalfEven(x / 15.0), RoundHalfEven(y / 15.0), ch);
}

namespace {

constexpr std::uint8_t kOctaveDotGlyph = 93;

void MeasureDigitFontOn(Surface& s) {
  const FontSlot& digit = FontSlots[3];
  const double size = static_cast<double>(digit.size) * FontScale;
  DigitWidth = RoundHalfEven(GlyphWidthTwips(s, digit.face, size, '1'));
  DigitHalfHeight = RoundHalfEven(GlyphHeight(s, digit.face, size, '1') / 2.0);
  const InkBox dot = GlyphInkTwips(s, "Lorfontw1", static_cast<double>(FontSlots[5].size) * FontScale, kOctaveDotGlyph);
  OctaveDotRadius = (dot.bottom - dot.top) / 2;
  // Leaves a known font selected on the surface, whatever the measurements above chose.
  s.SetFontName(FontSlots[2].face);
  s.SetFontSize(static_cast<double>(FontSlots[2].size) * FontScale);
}

}  // namespace

void MeasureFontsByMetrics() { MeasureDigitFontOn(CurrentSurface()); }

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

// Measures on Pic0 even while printing, and does nothing before it is set; MeasureFontsByMetrics
// follows the current surface and throws without one. Both write the same globals, so the later
// call wins.
void MeasureFonts() {
  if (Pic0 == nullptr) return;
  Pic0->SetFontName(FontSlots[3].face);
  MeasureDigitFontOn(*Pic0);
}

}  // namespace lor
