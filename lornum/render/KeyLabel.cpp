/*
 * Draws the key label of numbered rows and works out how high it reaches above a row. DrawKeyLabel
 * prints "1=" and the tonic's letter in the text face, and for a flat key fits a flat from the
 * music face between them by measured ink. The height functions measure the same font on the
 * current surface, so a label's top follows from the size it is drawn at. Drawing and measuring
 * both leave the key font selected on that surface.
 */
#include "lornum/render/KeyLabel.h"

#include <array>
#include <string>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/MusicFaces.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"

namespace lor::lornum {

namespace {

struct KeyName {
  char letter;
  bool flat;
};

// Indexed by key in rising semitones from B flat, so 2 is C and 11 is A. The array's length is
// also the limit HasKeyLabel tests.
constexpr std::array<KeyName, 12> kKeyNames = {{{'B', true},
                                                {'B', false},
                                                {'C', false},
                                                {'D', true},
                                                {'D', false},
                                                {'E', true},
                                                {'E', false},
                                                {'F', false},
                                                {'G', true},
                                                {'G', false},
                                                {'A', true},
                                                {'A', false}}};

constexpr std::uint8_t kFlatGlyph = 53;

// The slot's size already holds the zoom (ApplyZoomToFonts); FontScale comes on top.
double KeySize() { return static_cast<double>(FontSlots[7].size) * FontScale; }

}  // namespace

bool HasKeyLabel(std::uint8_t key) { return key < kKeyNames.size(); }

std::int32_t DrawKeyLabel(std::int32_t x, std::int32_t y, std::uint8_t key) {
  // A key without a label draws nothing and hands x back, so what follows takes no extra room.
  if (!HasKeyLabel(key)) return x;
  const KeyName name = kKeyNames[key];
  Surface& s = CurrentSurface();
  const std::string& face = TextFontFace;
  const double size = KeySize();
  SetFontName(face);
  SetFontSize(static_cast<float>(size));
  const double prefixWidth = s.TextWidth("1=");
  PrintTextAt(x, y, "1=");
  double letterX = x + prefixWidth;
  if (name.flat) {
    // The flat and the letter follow at the gap the text leaves between the
    // inks of its own characters ("1" and "=").
    const InkBox one = GlyphInkTwips(s, face, size, '1');
    const InkBox equals = GlyphInkTwips(s, face, size, '=');
    const InkBox letter = GlyphInkTwips(s, face, size, static_cast<std::uint8_t>(name.letter));
    const double digitWidth = GlyphWidthTwips(s, face, size, '1');
    // The blank right of the ink of "1" plus the blank left of the ink of "=". With an advance of
    // 120, ink ending at 90 and "=" starting at 10 in, the gap is 120 - 90 + 10 = 40.
    const double gap = digitWidth - one.right + equals.left;
    const double baseLine = y + one.bottom;
    const InkBox flat = GlyphInkTwips(s, kMusicFace, size, kFlatGlyph);
    const double flatLeft = x + digitWidth + equals.right + gap;
    // flatLeft and baseLine say where the ink should stand, so the flat's own ink offsets come off
    // to give the position of its cell.
    TextOutGlyph(s, RoundHalfEven(flatLeft - flat.left), RoundHalfEven(baseLine - flat.bottom), kFlatGlyph);
    letterX = flatLeft + (flat.right - flat.left) + gap - letter.left;
    // Back to the text face after the flat, for the letter and for the width that ends the label.
    SetFontName(face);
    SetFontSize(static_cast<float>(size));
  }
  const std::string letter(1, name.letter);
  PrintTextAt(RoundHalfEven(letterX), y, letter);
  return RoundHalfEven(letterX + s.TextWidth(letter));
}

double KeyLabelHeight() {
  Surface& s = CurrentSurface();
  SetFontName(TextFontFace);
  SetFontSize(static_cast<float>(KeySize()));
  return s.TextHeight("1=");
}

// Two digit half-heights stay free between the row's centre and the label's bottom. With a
// half-height of 100 and a label 240 high the reach is 440.
double KeyChangeLabelReach() { return 2.0 * DigitHalfHeight + KeyLabelHeight(); }

std::int32_t KeyChangeLabelTop(std::int32_t displayRow) {
  return RoundHalfEven(SlotToY(23, displayRow) - KeyChangeLabelReach());
}

}  // namespace lor::lornum
