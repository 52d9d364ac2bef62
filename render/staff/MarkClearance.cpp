#include "render/staff/MarkClearance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/ColumnInk.h"
#include "render/staff/FermataPlace.h"
#include "render/staff/NumberedNoteInk.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// A slot's blank stays between a mark and the notes' ink; two from an
// octave dot, so that neither the mark nor a dot of its own reads as one
// more octave dot of the note.
constexpr double kBlankSlots = 1;
constexpr double kOctaveDotBlankSlots = 2;
// Across, half as much.
constexpr double kBlankAcrossSlots = 0.5;
// The columns either side whose notes a mark may reach over.
constexpr int kColumnsBeside = 4;

// The palettes' dynamics: the Chinese set's f, p, ff, pp, mf, mp, sf
// (characters 42..48 of the second music font) and the Western set's
// ppp .. rfz (45..55 of the third).
constexpr std::int16_t kChineseDynamicsFirst = 1029, kChineseDynamicsLast = 1035;
constexpr std::int16_t kWesternDynamicsFirst = 1544, kWesternDynamicsLast = 1554;
// The palettes' codes past these are characters of the second and third
// music font, drawn at the size of font slot 5.
constexpr std::int16_t kSecondFontBase = 987, kThirdFontBase = 1499, kLastSecondFontCode = 1532;

// The ink of a palette glyph around the point the cell drawers centre it
// on (the middle of its character cell).
InkBox PaletteGlyphInk(std::int16_t code) {
  const bool second = code <= kLastSecondFontCode;
  const auto ch = static_cast<std::uint8_t>(code - (second ? kSecondFontBase : kThirdFontBase));
  const std::string face = second ? "Lorfontw2" : "Lorfontw3";
  const double size = static_cast<double>(FontSlots[5].size) * FontScale;
  Surface& s = StaffSurface();
  const double w = GlyphWidthTwips(s, face, size, ch);
  const double h = GlyphHeight(s, face, size, ch);
  const InkBox ink = GlyphInkTwips(s, face, size, ch);
  return {ink.left - w / 2, ink.top - h / 2, ink.right - w / 2, ink.bottom - h / 2};
}

bool Overlaps(double left, double right, double from, double to) { return right >= from && left <= to; }

}  // namespace

bool IsDynamicMark(std::int16_t code) {
  return (code >= kChineseDynamicsFirst && code <= kChineseDynamicsLast) ||
         (code >= kWesternDynamicsFirst && code <= kWesternDynamicsLast);
}

double SlotClearOfNotes(int column, int slot, int row, const InkBox& ink, bool below) {
  const double h = SlotHeight > 0 ? SlotHeight : 1.0;
  const double up = -ink.top / h, down = ink.bottom / h;
  double drawn = slot;
  // Its own chord's stem pointing its way, a flagged or beamed one a slot
  // longer for the flag or beam at its end.
  for (const int voiceMode : voice_mode::kMelodies) {
    const StaffChord chord = FindStaffChord(column, row, voiceMode);
    if (chord.notes == 0) continue;
    const ScoreCell& head = ScoreGrid.Get(column, chord.stemTop, row);
    if (!IsChordHead(head, voiceMode)) continue;
    const double stem = std::ceil(kStemSlots) + (head.ValueCode >= kFlaggedValue ? 1 : 0);
    if (!StemPointsDown(head) && slot < chord.stemTop)
      drawn = std::min(drawn, chord.stemTop - stem - kBlankSlots - down);
    else if (StemPointsDown(head) && slot > chord.stemBottom)
      drawn = std::max(drawn, chord.stemBottom + stem + kBlankSlots + up);
  }
  // The ink of the notes under (or over) it, measured on the first display
  // row: its slots are the same on every row.
  const double line = SlotToY(kSlotStaffMiddleLine, 0);
  const auto slotOf = [&](double y) { return kSlotStaffMiddleLine + (y - line) / h; };
  const auto keepClear = [&](double top, double bottom, double blankAbove = kBlankSlots,
                             double blankBelow = kBlankSlots) {
    if (below)
      drawn = std::max(drawn, slotOf(bottom) + blankBelow + up);
    else
      drawn = std::min(drawn, slotOf(top) - blankAbove - down);
  };
  const auto dotBlank = [](bool dot) { return dot ? kOctaveDotBlankSlots : kBlankSlots; };
  const double x = ColumnToX(column, row);
  const double left = x + ink.left - kBlankAcrossSlots * h, right = x + ink.right + kBlankAcrossSlots * h;
  for (int c = std::max(column - kColumnsBeside, FirstNoteColumn); c <= std::min(column + kColumnsBeside, ColumnCount);
       ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    const double cx = ColumnToX(c, row);
    const VerticalInk digits = ColumnNumberedInk(c, row, 0);
    if (digits.top <= digits.bottom && Overlaps(cx - digits.halfWidth, cx + digits.halfWidth, left, right))
      keepClear(digits.top, digits.bottom, dotBlank(digits.dotOnTop), dotBlank(digits.dotAtBottom));
    if (c == column) {
      // Its own heads; its stems are kept clear of above.
      for (const int voiceMode : voice_mode::kMelodies) {
        const StaffChord chord = FindStaffChord(column, row, voiceMode);
        if (chord.count != 0) keepClear(SlotToY(chord.top - 1, 0), SlotToY(chord.bottom + 1, 0));
      }
      continue;
    }
    const ColumnReach reach = StaffColumnReach(c, row);
    if (reach.any && Overlaps(cx - reach.headsLeft, cx + reach.right, left, right))
      keepClear(ColumnNotesTop(c, row, 0), ColumnNotesBottom(c, row, 0));
  }
  return drawn;
}

double DynamicDrawnSlot(int column, int slot, int row) {
  const std::int16_t code = ScoreGrid.Get(column, slot, row).SymbolCode;
  return SlotClearOfNotes(column, slot, row, PaletteGlyphInk(code), FermataBelow(column, slot, row));
}

InkBox DynamicInk(int column, int slot, int row, int displayRow) {
  const InkBox glyph = PaletteGlyphInk(ScoreGrid.Get(column, slot, row).SymbolCode);
  const double x = ColumnToX(column, row);
  const double y = SlotToY(DynamicDrawnSlot(column, slot, row), displayRow);
  return InkBox{x + glyph.left, y + glyph.top, x + glyph.right, y + glyph.bottom};
}

}  // namespace lor
