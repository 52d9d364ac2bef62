#include "render/staff/StaffNoteCell.h"

#include <algorithm>
#include <cstdlib>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/BarRest.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/RestClearance.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// The staff's lines are the odd slots 19..27; ledger lines continue them.
// Slots a ledger line reaches past the head on each side.
constexpr double kLedgerOverhang = 0.7;

void LedgerLine(int slot, int displayRow, double left, double right) {
  const double y = SlotToY(slot, displayRow);
  DrawStaffLine(left, y, right, y);
}

// Ledger lines from the staff out to the highest and the lowest slot.
void LedgerLinesFor(int highest, int lowest, int displayRow, double left, double right) {
  if (highest < kSlotStaffTopLine)
    for (int k = kSlotStaffTopLine - 2; k >= highest; k -= 2) LedgerLine(k, displayRow, left, right);
  if (lowest > kSlotStaffBottomLine)
    for (int k = kSlotStaffBottomLine + 2; k <= lowest; k += 2) LedgerLine(k, displayRow, left, right);
}

// Half the length of a ledger line: it reaches a little past the head
// (a whole note's head is wider than a filled one).
double LedgerHalf(double headWidth, double size) { return headWidth / 2 + kLedgerOverhang * SlotHeight * size; }

void DrawChord(int displayRow, int column, int row, int voiceMode) {
  const double size = voiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  const BarRestPlace barRest = PlaceBarRest(column, row, voiceMode);
  if (barRest.replaced) {
    if (barRest.drawHere) {
      const StaffChord rests = FindStaffChord(column, row, voiceMode);
      const int slot = ClearRestSlot(rests.top, staff_glyph::kWholeRest, voiceMode, barRest.firstColumn,
                                     barRest.lastColumn, row);
      DrawStaffGlyph(staff_glyph::kWholeRest, barRest.x, SlotToY(slot, displayRow), size);
    }
    return;
  }
  const double x = ColumnToX(column, row);
  const double headWidth = NoteHeadWidth(size);
  const std::vector<ChordHead> heads = LayOutChord(column, row, voiceMode);
  StaffChord unbeamed;
  int highest = kSlotStaffTopLine;
  int lowest = kSlotStaffBottomLine;
  bool shiftedLeft = false;
  bool shiftedRight = false;
  double widest = headWidth;
  for (const ChordHead& h : heads) {
    if (h.note && !h.beamed) {
      if (unbeamed.notes == 0) unbeamed.stemTop = h.slot;
      unbeamed.stemBottom = h.slot;
      ++unbeamed.notes;
    }
    // A head shared by both melodies is drawn by its own chord.
    if (!h.own) continue;
    const ScoreCell& cell = ScoreGrid.Get(column, h.slot, row);
    const std::int32_t glyph = NoteHeadGlyph(cell);
    if (!h.note) {
      DrawStaffGlyph(glyph, x, SlotToY(ClearRestSlot(h.slot, glyph, voiceMode, column, column, row), displayRow), size);
      continue;
    }
    DrawStaffGlyph(glyph, x + h.shift * headWidth, SlotToY(h.slot, displayRow), size);
    widest = std::max(widest, StaffGlyphWidth(glyph, size));
    highest = std::min(highest, h.slot);
    lowest = std::max(lowest, h.slot);
    const bool outside = h.slot < kSlotStaffTopLine || h.slot > kSlotStaffBottomLine;
    shiftedLeft = shiftedLeft || (outside && h.shift < 0);
    shiftedRight = shiftedRight || (outside && h.shift > 0);
  }
  StaffPen pen;
  const double half = LedgerHalf(widest, size);
  LedgerLinesFor(highest, lowest, displayRow, x - half - (shiftedLeft ? headWidth : 0),
                 x + half + (shiftedRight ? headWidth : 0));
  DrawChordStems(column, row, displayRow, x, voiceMode, size, unbeamed);
}

}  // namespace

std::vector<ChordHead> LayOutChord(int column, int row, int voiceMode) {
  std::vector<ChordHead> heads;
  const StaffChord chord = FindStaffChord(column, row, voiceMode);
  if (chord.count == 0) return heads;
  for (int s = chord.top; s <= chord.bottom; ++s) {
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    if (!IsChordHead(cell, voiceMode)) continue;
    ChordHead h;
    h.slot = s;
    h.note = cell.NoteKind() != kStaffRestKind;
    h.own = cell.VoiceMode == voiceMode;
    h.beamed = h.note && StaffNoteIsBeamed(column, s, row);
    heads.push_back(h);
  }
  // Grace chords are small and keep their heads in one column. Heads a
  // second apart stand on both sides of the stem: going from the head at
  // the stem's end inward, a head a step from one in place moves across
  // (right of an up stem, left of a down stem), the next one stays.
  if (voiceMode == voice_mode::kGrace || chord.notes == 0) return heads;
  const bool down = StemPointsDown(ScoreGrid.Get(column, chord.stemTop, row));
  std::vector<ChordHead*> notes;
  for (ChordHead& h : heads)
    if (h.note) notes.push_back(&h);
  if (!down) std::reverse(notes.begin(), notes.end());
  for (std::size_t k = 1; k < notes.size(); ++k) {
    const ChordHead& before = *notes[k - 1];
    if (std::abs(notes[k]->slot - before.slot) == 1 && before.shift == 0) notes[k]->shift = down ? -1 : 1;
  }
  return heads;
}

std::int32_t NoteHeadGlyph(const ScoreCell& cell) {
  const int kind = cell.NoteKind();
  // A kind left 0 is an ordinary note: it sounds as one, so it reads as one.
  if (kind == 0 || kind == 1) {
    if (cell.ValueCode <= 3) return staff_glyph::kWholeHead;
    if (cell.ValueCode < 12) return staff_glyph::kHalfHead;
    return staff_glyph::kFilledHead;
  }
  if (kind == kStaffRestKind)
    return std::min(staff_glyph::kSixtyFourthRest, staff_glyph::kWholeRest - 1 + RestGlyphStep(cell.ValueCode / 3.0));
  // Percussion heads 3..9; any other kind is a plain head.
  if (kind >= 3 && kind <= 9) return staff_glyph::kFilledHead + kind;
  return staff_glyph::kFilledHead;
}

int RestGlyphStep(double v) {
  for (int k = 1; k <= 10; ++k) {
    if (v / 2 < 1) return k;
    v /= 2;
  }
  return 10;
}

void DrawLedgerLines(int column, int slot, int row, int displayRow) {
  if (IsStaffLine(row) == 0) return;
  const double x = ColumnToX(column, row);
  const double half = LedgerHalf(NoteHeadWidth(1.0), 1.0);
  StaffPen pen;
  LedgerLinesFor(std::min(slot, kSlotStaffTopLine), std::max(slot, kSlotStaffBottomLine), displayRow, x - half,
                 x + half);
}

void DrawStaffNoteCell(int displayRow, int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  if (cell.SymbolCode != kCodeStaffNote) return;
  const int voiceMode = cell.VoiceMode;
  for (int s = kSlotFirstMusic; s < slot; ++s) {
    const ScoreCell& above = ScoreGrid.Get(column, s, row);
    if (above.SymbolCode == kCodeStaffNote && above.VoiceMode == voiceMode) return;
  }
  DrawChord(displayRow, column, row, voiceMode);
}

}  // namespace lor
