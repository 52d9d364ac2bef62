#include "render/staff/RowStartSymbols.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/KeySignatureSteps.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// Twips from the row's start to the key signature, per accidental of the
// key, and from the start to the clef's left edge (at 100 %).
constexpr double kKeyStart = 345;
constexpr double kKeyStep = 90;
constexpr double kClefInset = 75;

// The time signature's digits, measured on the digit 4 at a size of
// reference.
constexpr const char* kMeterFace = "宋体";
constexpr double kMeterReferencePoints = 20;
constexpr std::uint8_t kMeterDigitGauge = '4';
// Accidentals of the key are a fifth smaller than the music font.
constexpr double kKeyGlyphShare = 16.0 / 20.0;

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
  Surface& s = StaffSurface();
  const bool sharps = keySharps > 0;
  const auto glyph = static_cast<std::uint8_t>(sharps ? staff_glyph::kSharp : staff_glyph::kFlat);
  const double size = StaffMusicSize() * kKeyGlyphShare;
  const double w = GlyphWidthTwips(s, kStaffMusicFace, size, glyph) / 2.0;
  const double h = GlyphHeight(s, kStaffMusicFace, size, glyph) / 2.0;
  const double offset = ClefKeyOffset(clef) * SlotHeight;
  const int count = std::min(7, sharps ? keySharps : -keySharps);
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    const int step = sharps ? kKeySharpSteps[k] : kKeyFlatSteps[k];
    s.SetCurrentX(RoundHalfEven(x + w + kKeyStep * (i - 1) * StaffScale()));
    s.SetCurrentY(RoundHalfEven(offset + y - step * SlotHeight - h));
    s.Print(std::string(1, static_cast<char>(glyph)));
  }
}

void DrawRowStartSymbols(std::uint8_t clef, std::int16_t keySharps, std::int32_t& x, std::int32_t& y,
                         std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const bool percussion = Settings[si::VoiceIsDrum + VoiceOfRow(row, Voices())] != 0;
  const std::int32_t glyph = ClefGlyph(clef, percussion);
  const double scale = StaffScale();
  if (!percussion && glyph != 0 && glyph != staff_glyph::kPercussionClef) {
    DrawKeySigGlyphs(clef, keySharps, RoundHalfEven(x + kKeyStart * scale), y);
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
  // below it, whatever face the metre's face stands for; across, it is
  // centred between the clef or the widest key of the system and the head
  // of a note in the first note column.
  Surface& s = StaffSurface();
  const int keys = HeaderItemCount(row);
  double headEnd = x + kKeyStart * scale;
  if (keys > 0)
    headEnd += kKeyStep * (keys - 1) * scale +
               1.5 * GlyphWidthTwips(s, kStaffMusicFace, StaffMusicSize() * kKeyGlyphShare, staff_glyph::kSharp);
  if (glyph != 0) headEnd = std::max(headEnd, x + kClefInset * scale + StaffGlyphWidth(glyph));
  const double firstHead = ColumnToX(FirstNoteColumn, row) - NoteHeadWidth(1.0) / 2;
  const double centre = (headEnd + firstHead) / 2;
  s.SetFontBold(true);
  const double points = MeterPoints(s, 4 * SlotHeight * scale);
  PrintMeterNumber(s, std::to_string(RoundHalfEven(Settings[si::MeterNumerator])), points, centre,
                   SlotToY(21, displayRow));
  PrintMeterNumber(s, std::to_string(RoundHalfEven(Settings[si::MeterDenominator])), points, centre,
                   SlotToY(25, displayRow));
  s.SetFontBold(false);
  y = SlotToY(23, displayRow);
}

}  // namespace lor
