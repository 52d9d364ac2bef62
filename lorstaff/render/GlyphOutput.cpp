/*
 * Draws one symbol centred on a point by sending its code down one of six paths. Both kinds of
 * digit are copied from the glyph atlas where possible and printed as text otherwise, the cross is
 * text, the underline is a plain line, and the rest goes out as characters of the two music fonts.
 * The text paths set the surface's font first and then measure with it, so that order must hold.
 */
#include "lorstaff/render/GlyphOutput.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ToolState.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/GlyphAtlas.h"
#include "render/PrintTarget.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffTarget.h"

namespace lor::lorstaff {

namespace {

constexpr const char* kSecondMusicFace = "Lorfontw2";

bool IsDigit(std::int32_t code) { return code >= 34 && code <= 43; }
bool IsSmallDigit(std::int32_t code) { return code >= 235 && code <= 242; }

// The text centred on (x, y) in the surface's font as it is set now.
void PrintCentred(Surface& s, const std::string& text, double x, double y) {
  s.SetCurrentX(x - s.TextWidth(text) / 2);
  s.SetCurrentY(y - s.TextHeight(text) / 2);
  s.Print(text, PrintEnd::Stay);
}

bool CopyFromAtlas(Surface& s, std::int32_t code, double x, double y) {
  // False sends the caller to its text fallback: while printing, before an atlas exists, or when
  // the code has no box in it.
  if (PrintMode == 1 || GlyphAtlasPicture == nullptr) return false;
  const GlyphBox box = AtlasBox(code);
  if (box.width <= 0) return false;
  // The box is in pixels of 15 twips, and the copy wants its top left corner: x 1500 with a box 10
  // wide gives 100 - 5 = 95.
  CopyAtlasGlyph(s, RoundHalfEven(x / 15.0 - box.width / 2.0), RoundHalfEven(y / 15.0 - box.height / 2.0), code);
  return true;
}

void Digit(Surface& s, std::int32_t code, double x, double y) {
  if (CopyFromAtlas(s, code, x, y)) return;
  s.SetFontName(FontSlots[3].face);
  s.SetFontSize(15.0 * FontScale);
  s.SetFontBold(FontSlots[3].bold != 0);
  // Codes 34..43 plus 14 are the characters 48..57, '0' to '9'.
  PrintCentred(s, std::string(1, static_cast<char>(code + 14)), x, y);
  // SmallDigit and DrawCross never set the weight themselves, so bold left on here would carry
  // over into their text.
  s.SetFontBold(false);
}

void SmallDigit(Surface& s, std::int32_t code, double x, double y) {
  if (CopyFromAtlas(s, code, x, y)) return;
  s.SetFontName(TextFontFace);
  s.SetFontSize(7.0 * FontScale);
  PrintCentred(s, std::string(1, static_cast<char>(code - 187)), x, y);
}

// Twice the printer's dots per inch over 300 on the printer (at least 2),
// the canvas's own width elsewhere.
void UnderlinePen(Surface& s) {
  if (PrintMode != 1 || !IsPrinterDC(&s)) return;
  s.SetDrawWidth(2 * std::max(1, Fix(PrinterQualityScale())));
}

void DrawCross(Surface& s, double x, double y) {
  s.SetFontName(FontSlots[3].face);
  s.SetFontSize(static_cast<double>(FontSlots[3].size) * FontScale);
  PrintCentred(s, "X", x, y);
}

void SecondFontGlyph(Surface& s, std::int32_t code, double x, double y) {
  const std::int32_t character = code - 987;
  // Code 1242 is the last that draws, as character 255; without this test the cast below would
  // wrap 1243 round to 0.
  if (character > 255) return;
  const auto ch = static_cast<std::uint8_t>(character);
  const double size = static_cast<double>(FontSlots[5].size) * FontScale;
  const double w = GlyphWidthTwips(s, kSecondMusicFace, size, ch);
  const double h = GlyphHeight(s, kSecondMusicFace, size, ch);
  StaffTextOut(s, RoundHalfEven(x - w / 2), RoundHalfEven(y - h / 2), character);
}

}  // namespace

void DrawGlyph(std::int32_t code, double x, double y, double offsetX, double offsetY) {
  // Set ahead of the choice of path, so even a code that draws nothing is recorded.
  CursorId = code;
  Surface& s = StaffSurface();
  if (IsDigit(code)) {
    Digit(s, code, x, y);
  } else if (IsSmallDigit(code)) {
    SmallDigit(s, code, x - 15 * offsetX, y - 15 * offsetY);
  } else if (code == 81) {
    UnderlinePen(s);
    const double lineY = y + static_cast<double>(SlotHeight) * offsetY;
    s.Line(x - DigitHalfWidth + offsetX, lineY, x + DigitHalfWidth + offsetX, lineY);
  } else if (code == 30) {
    DrawCross(s, x, y);
  } else if (code >= 1021) {
    SecondFontGlyph(s, code, x, y);
  } else {
    DrawStaffGlyph(code, x - 15 * offsetX, y - 15 * offsetY);
  }
}

}  // namespace lor::lorstaff
