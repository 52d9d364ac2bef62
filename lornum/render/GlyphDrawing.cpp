/*
 * Draws one glyph, picked by the code in CursorId, centred on a point in twips. DrawGlyph sends it
 * to PrintGlyph on the current surface when PrintMode is 1, and otherwise to ScreenGlyph on Pic0.
 * ScreenGlyph copies from the glyph atlas and falls back on PrintGlyph for a glyph the atlas does
 * not hold. Both paths share the drawn line and the two wide fonts, and the caller's shifts are
 * used up by the call.
 */
#include "lornum/render/GlyphDrawing.h"

#include <string>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ToolState.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/GlyphAtlas.h"

namespace lor::lornum {

namespace {

enum class Output { Print, Glyph };

// Centres one character of a face and size on (x, y) minus the shifts
// (screen pixels of 15 twips), then writes it.
void CentredCharacter(Surface& s, const std::string& face, double size, std::uint8_t measured, std::uint8_t written,
                      std::int32_t x, std::int32_t y, double shiftX, double shiftY, Output output) {
  const double w = GlyphWidthTwips(s, face, size, measured);
  const double h = GlyphHeight(s, face, size, measured);
  // The shift is subtracted, so a positive one moves the glyph left and up. With x 1000, a width
  // of 300 and a shift of 2 the left edge is 1000 - 150 - 30 = 820.
  const double cx = x - w / 2 - 15 * shiftX;
  const double cy = y - h / 2 - 15 * shiftY;
  if (output == Output::Glyph) {
    TextOutGlyph(s, RoundHalfEven(cx), RoundHalfEven(cy), written);
    return;
  }
  s.SetCurrentX(cx);
  s.SetCurrentY(cy);
  s.Print(std::string(1, static_cast<char>(written)));
}

// Here the shifts are added, unlike those of the characters: a positive one moves the line right
// and down. With slots of 60 twips a shiftY of 0.5 lowers it by 30. The line is one digit wide,
// centred on x.
void DrawnLine(std::int32_t x, std::int32_t y, double shiftX, double shiftY) {
  const std::int32_t yy = RoundHalfEven(y + shiftY * SlotHeight);
  DrawLine(RoundHalfEven(x - DigitWidth / 2.0 + shiftX), yy, RoundHalfEven(x + DigitWidth / 2.0 + shiftX), yy);
}

double MusicSize() { return static_cast<double>(FontSlots[5].size) * FontScale; }

// Characters of the second and third music fonts, written on either surface.
void WideFontGlyph(Surface& s, std::int32_t code, std::int32_t x, std::int32_t y) {
  // Codes 1021..1242 give characters 34..255 of the second font, and 1533..1754 the same
  // characters of the third. The codes between and beyond fall outside a byte and draw nothing.
  const bool second = code <= 1532;
  const std::int32_t character = second ? code - 987 : code - 1499;
  if (character < 0 || character > 255) return;
  const auto ch = static_cast<std::uint8_t>(character);
  CentredCharacter(s, second ? "Lorfontw2" : "Lorfontw3", MusicSize(), ch, ch, x, y, 0, 0, Output::Glyph);
}

// The special ranges must be tested before the last branch, which takes any code of 0..255 and
// would draw them as plain music characters.
void PrintGlyph(Surface& s, std::int32_t code, std::int32_t x, std::int32_t y, double shiftX, double shiftY) {
  if (code >= 34 && code <= 43) {
    s.SetFontBold(FontSlots[3].bold != 0);
    // Codes 34..43 become the characters '0'..'9' (34 + 14 = 48). Bold is switched off afterwards
    // so that it does not carry over to the next glyph.
    const auto ch = static_cast<std::uint8_t>(code + 14);
    CentredCharacter(s, FontSlots[3].face, FontSlots[3].size, ch, ch, x, y, 0, 0, Output::Glyph);
    s.SetFontBold(false);
  } else if (code >= 235 && code <= 242) {
    const double size = static_cast<double>(FontSlots[9].size) * FontScale;
    const std::string face = s.FontName();
    const double w = GlyphWidthTwips(s, face, size, static_cast<std::uint8_t>(code));
    const double h = GlyphHeight(s, face, size, static_cast<std::uint8_t>(code));
    s.SetFontName(TextFontFace);
    s.SetCurrentX(x - w / 2 - 15 * shiftX);
    s.SetCurrentY(y - h / 2 - 15 * shiftY);
    // Codes 235..242 print as '0'..'7': 235 - 187 = 48.
    s.Print(std::string(1, static_cast<char>(code - 187)));
  } else if (code >= 50 && code <= 69) {
    const auto ch = static_cast<std::uint8_t>(code);
    CentredCharacter(s, "Lorfontw1", MusicSize() * 17 / 20, ch, ch, x, y, shiftX, shiftY, Output::Glyph);
  } else if (code == 81) {
    DrawnLine(x, y, shiftX, shiftY);
  } else if (code == 30) {
    CentredCharacter(s, FontSlots[3].face, static_cast<double>(FontSlots[3].size) * FontScale, 'X', 'X', x, y, 0, 0,
                     Output::Print);
  } else if (code >= 1021) {
    WideFontGlyph(s, code, x, y);
  } else if (code >= 0 && code <= 255) {
    const auto ch = static_cast<std::uint8_t>(code);
    CentredCharacter(s, "Lorfontw1", MusicSize(), ch, ch, x, y, shiftX, shiftY, Output::Glyph);
  }
}

void ScreenGlyph(Surface& s, std::int32_t code, std::int32_t x, std::int32_t y, double shiftX, double shiftY) {
  if (code == 81) {
    DrawnLine(x, y, shiftX, shiftY);
    return;
  }
  if (code == 30) {
    s.SetFontName(FontSlots[3].face);
    s.SetFontSize(static_cast<double>(FontSlots[3].size) * FontScale);
    s.SetCurrentX(x - s.TextWidth("X") / 2);
    s.SetCurrentY(y - s.TextHeight("X") / 2);
    s.Print("X");
    return;
  }
  if (code >= 1021) {
    WideFontGlyph(s, code, x, y);
    return;
  }
  if (code < 0 || code > 255) return;
  // The digits are never shifted.
  if (code >= 34 && code <= 43) shiftX = shiftY = 0;
  const GlyphBox box = AtlasBox(code);
  // Without an atlas, or with an empty box for this code, the glyph is written as a font character
  // instead.
  if (GlyphAtlasPicture == nullptr || box.width == 0) {
    PrintGlyph(s, code, x, y, shiftX, shiftY);
    return;
  }
  // The atlas copy works in pixels of 15 twips: x 1500, a box 20 wide and a shift of 2 give 100 -
  // 10 - 2 = 88.
  const int left = RoundHalfEven(x / 15.0 - box.width / 2.0 - shiftX);
  const int top = RoundHalfEven(y / 15.0 - box.height / 2.0 - shiftY);
  CopyAtlasGlyph(s, left, top, code);
}

}  // namespace

void DrawGlyph(std::int32_t x, std::int32_t y, double& shiftX, double& shiftY) {
  if (PrintMode == 1) {
    PrintGlyph(CurrentSurface(), CursorId, x, y, shiftX, shiftY);
  } else if (Pic0 != nullptr) {
    ScreenGlyph(*Pic0, CursorId, x, y, shiftX, shiftY);
  }
  // Cleared even when there was no surface to draw on, so a shift never reaches the next glyph.
  shiftX = 0;
  shiftY = 0;
}

void DrawGlyph(std::int32_t x, std::int32_t y) {
  double shiftX = 0;
  double shiftY = 0;
  DrawGlyph(x, y, shiftX, shiftY);
}

}  // namespace lor::lornum
