#include "render/staff/StaffNoteMarks.h"

#include <algorithm>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/BarRest.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/RestClearance.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteCell.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// Gaps in slots: between an accidental and the heads, between the heads
// and the first dot, and between two dots.
constexpr double kAccidentalGapInSlots = 0.5;
constexpr double kDotGap = 0.8;
constexpr double kDotStep = 0.6;

}  // namespace

std::int32_t AccidentalGlyph(int accidentalCode) {
  switch (accidentalCode) {
    case 1: return staff_glyph::kSharp;
    case 2: return 55;
    case 3: return 52;
    case -1: return staff_glyph::kFlat;
    case -2: return 54;
    default: return 0;
  }
}

ChordSides ShiftedSides(int column, int row, int voiceMode) {
  ChordSides sides;
  for (const ChordHead& h : LayOutChord(column, row, voiceMode)) {
    sides.left = sides.left || h.shift < 0;
    sides.right = sides.right || h.shift > 0;
  }
  return sides;
}

double AccidentalCentreX(int column, int row, int voiceMode, std::int32_t glyph) {
  const double size = voiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  const double headWidth = NoteHeadWidth(size);
  const double edge = ColumnToX(column, row) - headWidth / 2 - (ShiftedSides(column, row, voiceMode).left ? headWidth : 0) -
                      kAccidentalGapInSlots * SlotHeight * size;
  return edge - StaffGlyphWidth(glyph, size) / 2;
}

void DrawStaffNoteMarks(int displayRow, int column, int slot, int row) {
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  const std::int32_t accidental = AccidentalGlyph(cell.AccidentalCode);
  if (accidental == 0 && cell.DotCount == 0) return;
  // A rest's dots go where the rest is drawn: nowhere in an empty bar,
  // moved with a rest that makes room for the other melody.
  const bool rest = cell.NoteKind() == kStaffRestKind;
  if (rest && PlaceBarRest(column, row, cell.VoiceMode).replaced) return;
  const double size = cell.VoiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  const double x = ColumnToX(column, row);
  const int shownSlot = rest ? ClearRestSlot(slot, NoteHeadGlyph(cell), cell.VoiceMode, column, column, row) : slot;
  const double y = SlotToY(shownSlot, displayRow);
  if (accidental != 0) DrawStaffGlyph(accidental, AccidentalCentreX(column, row, cell.VoiceMode, accidental), y, size);
  if (cell.DotCount == 0) return;
  // The dots follow the head, below an up stem's flags, which end above
  // the space a dot stands in.
  const double headWidth = NoteHeadWidth(size);
  const bool right = ShiftedSides(column, row, cell.VoiceMode).right;
  const double edge = x + headWidth / 2 + (right ? headWidth : 0) + kDotGap * SlotHeight * size;
  // A dot on a line stands in the space above it, below it in the lower
  // melody.
  double dotY = y;
  if (slot % 2 != 0) dotY += (cell.VoiceMode == voice_mode::kLower ? 1 : -1) * SlotHeight;
  const double dotWidth = StaffGlyphWidth(staff_glyph::kDot, size);
  for (int k = 0; k < cell.DotCount && k < 2; ++k)
    DrawStaffGlyph(staff_glyph::kDot, edge + dotWidth / 2 + k * (dotWidth + kDotStep * SlotHeight * size), dotY, size);
}

double DotsReach(int column, int slot, int row) {
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  const double size = cell.VoiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  const double headWidth = NoteHeadWidth(size);
  const bool right = ShiftedSides(column, row, cell.VoiceMode).right;
  const double edge = headWidth / 2 + (right ? headWidth : 0);
  if (cell.DotCount == 0) return edge;
  const double dotWidth = StaffGlyphWidth(staff_glyph::kDot, size);
  const int dots = std::min<int>(cell.DotCount, 2);
  return edge + kDotGap * SlotHeight * size + dots * dotWidth + (dots - 1) * kDotStep * SlotHeight * size;
}

}  // namespace lor
