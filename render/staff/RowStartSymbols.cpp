#include "render/staff/RowStartSymbols.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// Twips from the row's start to the clef's left edge (at 100 %).
constexpr double kClefInset = 75;

// The time signature's digits, measured on the digit 4 at a size of
// reference.
constexpr const char* kMeterFace = "宋体";
constexpr double kMeterReferencePoints = 20;
constexpr std::uint8_t kMeterDigitGauge = '4';

std::int32_t Voices() { return std::max(1, Settings.Int(si::VoiceCount)); }

// The ink of a number set at a size: its digits' cells carry bearings of
// their own.
InkBox NumberInk(Surface& s, const std::string& number, double points) {
  const auto first = static_cast<std::uint8_t>(number.front());
  const auto last = static_cast<std::uint8_t>(number.back());
  const InkBox gauge = GlyphInkTwips(s, kMeterFace, points, kMeterDigitGauge);
  const double inkLeft = GlyphInkTwips(s, kMeterFace, points, first).left;
  const double lastCell = GlyphWidthTwips(s, kMeterFace, points, last);
  const double inkRight = GlyphInkTwips(s, kMeterFace, points, last).right - lastCell + s.TextWidth(number);
  return {inkLeft, gauge.top, inkRight, gauge.bottom};
}

// The size at which the digits are `height` tall.
double MeterPoints(Surface& s, double height) {
  const InkBox ink = GlyphInkTwips(s, kMeterFace, kMeterReferencePoints, kMeterDigitGauge);
  const double inkHeight = ink.bottom - ink.top;
  return inkHeight > 0 ? kMeterReferencePoints * height / inkHeight : kMeterReferencePoints;
}

// A number of the time signature with its ink centred on (x, y).
void PrintMeterNumber(Surface& s, const std::string& number, double points, double x, double y) {
  const InkBox ink = NumberInk(s, number, points);
  s.SetCurrentX(RoundHalfEven(x - (ink.left + ink.right) / 2));
  s.SetCurrentY(RoundHalfEven(y - (ink.top + ink.bottom) / 2));
  s.Print(number);
}

}  // namespace

std::int32_t ClefGlyph(int clefCode, bool percussionVoice) {
  if (clefCode == clef::kPercussion) return staff_glyph::kPercussionClef;
  if (percussionVoice) return clefCode == clef::kPercussionBars ? staff_glyph::kPercussionBarsClef : 0;
  switch (clefCode) {
    case clef::kTreble: return staff_glyph::kTrebleClef;
    case clef::kBass: return staff_glyph::kBassClef;
    case clef::kAlto:
    case clef::kTenor:
    case clef::kSoprano: return staff_glyph::kCClef;
    default: return 0;
  }
}

void DrawKeySigGlyphs(int clef, int keySharps, std::int32_t x, std::int32_t y) {
  if (keySharps == 0) return;
  // The signs of the key are those a note's accidental is drawn with.
  const bool sharps = keySharps > 0;
  const std::int32_t glyph = sharps ? staff_glyph::kSharp : staff_glyph::kFlat;
  const double w = StaffGlyphWidth(glyph);
  const double offset = ClefKeyOffset(clef) * SlotHeight;
  const int count = std::min(7, sharps ? keySharps : -keySharps);
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    const int step = sharps ? kKeySharpSteps[k] : kKeyFlatSteps[k];
    DrawStaffGlyph(glyph, x + w / 2 + kKeySignatureStep * (i - 1) * StaffScale(), offset + y - step * SlotHeight);
  }
}

void DrawRowStartSymbols(std::uint8_t clef, std::int16_t keySharps, std::int32_t& x, std::int32_t& y,
                         std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const bool percussion = Settings[si::VoiceIsDrum + VoiceOfRow(row, Voices())] != 0;
  const std::int32_t glyph = ClefGlyph(clef, percussion);
  const double scale = StaffScale();
  if (!percussion && glyph != 0 && glyph != staff_glyph::kPercussionClef) {
    DrawKeySigGlyphs(clef, keySharps, RoundHalfEven(x + kKeySignatureStart * scale), y);
    if (clef == clef::kTenor) y = RoundHalfEven(y + 2 * SlotHeight);
    if (clef == clef::kSoprano) y = RoundHalfEven(y - 2 * SlotHeight);
  }
  if (glyph != 0) {
    // The clef's box starts a little right of the row's start, centred on y.
    const double width = StaffGlyphWidth(glyph);
    DrawStaffGlyph(glyph, x + kClefInset * scale + width / 2, y);
  }
  if (row / Voices() != 0) return;
  // The time signature: each number fills the two staff spaces of its half
  // of the staff, the numerator above the middle line and the denominator
  // below it, whatever face the metre's face stands for; across, both are
  // centred on the wider of them, which starts a gap after the widest key
  // of the system (or after the clef). The row head leaves a staff space
  // between it and the first note column's head.
  Surface& s = StaffSurface();
  const int keys = HeaderItemCount(row);
  const double headEnd = x + (keys > 0 ? kKeySignatureStart + kKeySignatureStep * keys : kClefRoom) * scale;
  s.SetFontBold(true);
  const double points = MeterPoints(s, 4 * SlotHeight * scale);
  const std::string numerator = std::to_string(RoundHalfEven(Settings[si::MeterNumerator]));
  const std::string denominator = std::to_string(RoundHalfEven(Settings[si::MeterDenominator]));
  const InkBox upper = NumberInk(s, numerator, points);
  const InkBox lower = NumberInk(s, denominator, points);
  const double width = std::max(upper.right - upper.left, lower.right - lower.left);
  const double centre = headEnd + kMeterGap * scale + width / 2;
  PrintMeterNumber(s, numerator, points, centre, SlotToY(21, displayRow));
  PrintMeterNumber(s, denominator, points, centre, SlotToY(25, displayRow));
  s.SetFontBold(false);
  y = SlotToY(23, displayRow);
}

}  // namespace lor
