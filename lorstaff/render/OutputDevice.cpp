/*
 * Converts twips to device pixels for printing and measuring glyphs, and fills the digit metrics.
 * Callers choose the target and set its font before TextOutGlyph, which only places and prints.
 * MeasureFonts works from FontSlots and FontScale, so its results hold until either changes.
 */
#include "lorstaff/render/OutputDevice.h"

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/PrintTarget.h"

namespace lor::lorstaff {

Surface* MainCanvas = nullptr;
Surface* MeasuringPicture = nullptr;
std::int32_t DigitHalfWidth = 0;

bool IsPrinterDC(const Surface* target) { return target != nullptr && target->IsPrinterDC(); }

void TextOutGlyph(Surface& target, double x, double y, int code) {
  // Without this check the cast below would wrap, printing code 256 as character 0.
  if (code < 0 || code > 255) return;
  double perPixelX = 15.0, perPixelY = 15.0;
  if (IsPrinterDC(&target)) {
    perPixelX = target.TwipsPerPixelX();
    perPixelY = target.TwipsPerPixelY();
  }
  target.TextOutA(RoundHalfEven(x / perPixelX), RoundHalfEven(y / perPixelY), static_cast<std::uint8_t>(code));
}

float GlyphWidthScaled(const std::string& face, double size, std::uint8_t code, double factor) {
  // Any PrintTarget sets the scale here, printer or not, unlike in TextOutGlyph.
  const double perPixel = PrintTarget != nullptr ? PrintTarget->TwipsPerPixelX() : 15.0;
  return static_cast<float>(factor * GlyphWidthTwips(face, size, code) / perPixel);
}

float PrinterQualityScale() {
  if (PrintMode != 1 || !IsPrinterDC(PrintTarget)) return 1.0f;
  // Rounding restores whole dots per inch: 2.4 twips per pixel gives 600 and a scale of 2; 7.2
  // gives 200, which is raised to 1.
  const double dotsPerInch = RoundHalfEven(1440.0 / PrintTarget->TwipsPerPixelX());
  const double scale = dotsPerInch / 300.0;
  return scale >= 1.0 ? static_cast<float>(scale) : 1.0f;
}

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

void MeasureFonts() {
  if (MainCanvas == nullptr) return;
  Surface& canvas = *MainCanvas;
  canvas.SetFontName(FontSlots[3].face);
  canvas.SetFontSize(static_cast<double>(FontSlots[3].size) * FontScale);
  // Halves round to even, so a width of 105 gives 52.
  DigitHalfWidth = RoundHalfEven(canvas.TextWidth("1") / 2.0);
  DigitHalfHeight = RoundHalfEven(canvas.TextHeight("1") / 2.0);
  // The canvas keeps the lyric font afterwards.
  canvas.SetFontName(FontSlots[2].face);
  canvas.SetFontSize(static_cast<double>(FontSlots[2].size) * FontScale);
}

}  // namespace lor
