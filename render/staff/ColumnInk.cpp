/*
 * Turns the cells of a column into distances left and right of its x, built up as running maxima.
 * StaffColumnReach walks the music slots of one row, and each note or rest it counts widens first
 * the reach of the heads, then the full reach. SystemColumnReach merges the rows of a system
 * through WidenReach. No state is kept here between calls.
 */
#include "render/staff/ColumnInk.h"

#include <algorithm>
#include <array>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/BarRest.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteCell.h"
#include "render/staff/StaffNoteMarks.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// Slots a ledger line reaches past the head.
constexpr double kLedgerOverhang = 0.7;
// The staff's outer lines; a head beyond them has ledger lines.
constexpr int kVoiceModes = 6;

}  // namespace

ColumnReach StaffColumnReach(int column, int r) {
  ColumnReach reach;
  if (IsStaffLine(r) == 0 || !ScoreGrid.InRange(column, kSlotOccupancy, r) ||
      ScoreGrid.Get(column, kSlotOccupancy, r).SymbolCode == 0)
    return reach;
  // The side flags belong to a whole voice mode in the column, so they are read once, at its first
  // note or rest that counts.
  std::array<bool, kVoiceModes> read{};
  std::array<ChordSides, kVoiceModes> sides{};
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    if (!ScoreGrid.LineStored(s, r)) continue;
    const ScoreCell& cell = ScoreGrid.Get(column, s, r);
    if (cell.SymbolCode != kCodeStaffNote) continue;
    // Keeps the index inside both arrays: a mode of 6 or more shares entry 5.
    const int mode = std::min<int>(cell.VoiceMode, kVoiceModes - 1);
    const bool rest = cell.NoteKind() == kStaffRestKind;
    // Skipped before `any` is set, so a column with nothing else still reports itself empty.
    if (rest && PlaceBarRest(column, r, mode).replaced) continue;
    if (!read[static_cast<std::size_t>(mode)]) {
      read[static_cast<std::size_t>(mode)] = true;
      sides[static_cast<std::size_t>(mode)] = ShiftedSides(column, r, mode);
    }
    const ChordSides& side = sides[static_cast<std::size_t>(mode)];
    const double size = mode == voice_mode::kGrace ? kGraceSize : 1.0;
    const InkBox head = StaffGlyphInk(NoteHeadGlyph(cell), size);
    const double beside = NoteHeadWidth(size);
    // Ink left of the centre is negative, hence the sign. With ink from -60 to 60 and a head width
    // of 120, a chord with heads shifted left reaches 180.
    double left = -head.left + (side.left && !rest ? beside : 0);
    double right = head.right + (side.right && !rest ? beside : 0);
    // Taken before flags and dots widen `right`, which keeps them out of the heads' reach.
    reach.headsRight = std::max(reach.headsRight, right);
    if (!rest && (s < kSlotStaffTopLine || s > kSlotStaffBottomLine))
      left = std::max(left, -head.left + kLedgerOverhang * SlotHeight * size);
    reach.headsLeft = std::max(reach.headsLeft, left);
    if (!rest) {
      if (const std::int32_t accidental = AccidentalGlyph(cell.AccidentalCode); accidental != 0) {
        // Made relative to the column's x, like the other distances.
        const double at = AccidentalCentreX(column, r, mode, accidental) - ColumnToX(column, r);
        left = std::max(left, -(at + StaffGlyphInk(accidental, size).left));
      }
      const std::int32_t flag = StemFlagGlyph(cell.ValueCode, false);
      // The flag hangs from the stem, half a head right of the centre.
      if (flag != 0 && !StemPointsDown(cell) && !StaffNoteIsBeamed(column, s, r))
        right = std::max(right, NoteHeadWidth(size) / 2 + StaffGlyphInk(flag, size).right);
    }
    if (cell.DotCount > 0) {
      const double dots = DotsReach(column, s, r);
      right = std::max(right, dots);
      reach.unflaggedRight = std::max(reach.unflaggedRight, dots);
    }
    reach.unflaggedRight = std::max(reach.unflaggedRight, reach.headsRight);
    reach.left = std::max(reach.left, left);
    reach.right = std::max(reach.right, right);
    reach.any = true;
  }
  return reach;
}

ColumnReach SystemColumnReach(int column, int row) {
  ColumnReach reach;
  const int voices = VoicesPerSystem();
  // Integer division finds the system's first row: with 4 voices, row 6 gives rows 4 to 7.
  const int first = voices * (row / voices);
  for (int r = first; r < first + voices; ++r) WidenReach(reach, StaffColumnReach(column, r));
  return reach;
}

// An empty staff has zero distances and so changes nothing.
void WidenReach(ColumnReach& reach, const ColumnReach& staff) {
  reach.left = std::max(reach.left, staff.left);
  reach.right = std::max(reach.right, staff.right);
  reach.headsLeft = std::max(reach.headsLeft, staff.headsLeft);
  reach.headsRight = std::max(reach.headsRight, staff.headsRight);
  reach.unflaggedRight = std::max(reach.unflaggedRight, staff.unflaggedRight);
  reach.any = reach.any || staff.any;
}

}  // namespace lor
