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
#include "render/staff/StaffNumbers.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// Twips from the row's start to the clef's left edge (at 100 %).
constexpr double kClefInset = 75;
// A clef in the middle of a row is drawn smaller than a row's own clef.
constexpr double kClefChangeSize = 0.75;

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

void DrawClefMark(std::int16_t code, int column, int slot, int row, int displayRow, double x, double y) {
  if (column < FirstNoteColumn) return;
  const std::int32_t glyph = code == kCodeTrebleClefMark ? staff_glyph::kTrebleClef
                             : code == kCodeBassClefMark ? staff_glyph::kBassClef
                                                          : staff_glyph::kCClef;
  if (IsStaffLine(row) == 0) {
    DrawStaffGlyph(glyph, x, y, kClefChangeSize);
    return;
  }
  // The glyphs stand as the row head draws them: centred on the treble
  // clef's G line, two slots below the bass clef's F line, two slots below
  // a C clef's middle C; the smaller glyph keeps its line where it was.
  const int line = code == kCodeTrebleClefMark ? 25 : code == kCodeBassClefMark ? 21 : slot;
  const double below = code == kCodeTrebleClefMark ? 0 : 2 * SlotHeight * kClefChangeSize;
  DrawStaffGlyph(glyph, ColumnToX(column, row), SlotToY(line, displayRow) + below, kClefChangeSize);
}

void DrawRowStartSymbols(std::uint8_t clef, std::int16_t keySharps, std::int32_t& x, std::int32_t& y,
                         std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const bool percussion = Settings[si::VoiceIsDrum + VoiceOfRow(row, VoicesPerSystem())] != 0;
  const std::int32_t glyph = ClefGlyph(clef, percussion);
  const double scale = StaffScale();
  if (!percussion && glyph != 0 && glyph != staff_glyph::kPercussionClef) {
    DrawKeySigGlyphs(clef, keySharps, RoundHalfEven(x + kKeySignatureStart * scale), y);
    if (clef == clef::kTenor) y = RoundHalfEven(y + 2 * SlotHeight);
    if (clef == clef::kSoprano) y = RoundHalfEven(y - 2 * SlotHeight);
    // The music font sets the F clef's line a staff space above the glyph's
    // middle; y is the treble clef's G line, two staff spaces below F.
    if (clef == clef::kBass) y = RoundHalfEven(y - 2 * SlotHeight);
  }
  if (glyph != 0) {
    // The clef's box starts a little right of the row's start, centred on y.
    const double width = StaffGlyphWidth(glyph);
    DrawStaffGlyph(glyph, x + kClefInset * scale + width / 2, y);
  }
  if (row / VoicesPerSystem() != 0) return;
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
  // SlotHeight already follows the zoom; the scale would count it twice.
  const double points = StaffNumberPoints(s, 4 * SlotHeight);
  const std::string numerator = std::to_string(RoundHalfEven(Settings[si::MeterNumerator]));
  const std::string denominator = std::to_string(RoundHalfEven(Settings[si::MeterDenominator]));
  const InkBox upper = StaffNumberInk(s, numerator, points);
  const InkBox lower = StaffNumberInk(s, denominator, points);
  const double width = std::max(upper.right - upper.left, lower.right - lower.left);
  const double centre = headEnd + kMeterGap * scale + width / 2;
  PrintStaffNumber(s, numerator, points, centre, SlotToY(21, displayRow));
  PrintStaffNumber(s, denominator, points, centre, SlotToY(25, displayRow));
  s.SetFontBold(false);
  y = SlotToY(23, displayRow);
}

}  // namespace lor
