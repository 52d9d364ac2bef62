#include "render/staff/StaffTuplet.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNumbers.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// The staff's outer lines; a tuplet keeps a space beyond them.
constexpr double kTopLine = 19;
constexpr double kBottomLine = 27;
// The count's digits are a staff space and a half tall (in slots), the
// bracket's ends reach a slot toward the notes, and the bracket leaves
// this much room beside the count (twips).
constexpr double kCountSlots = 3;
constexpr double kBracketHook = 1;
// Slots from the stems' tips to the bracket.
constexpr double kTipClearance = 1.5;
constexpr double kCountGap = 45;

struct TupletNotes {
  int voiceMode = -1;
  int highest = kSlotLastMusic;
  int lowest = kSlotFirstMusic;
  int notes = 0;
  bool down = false;
  bool beamed = true;     // every note under one beam: no bracket
  bool anyBeamed = false;
};

TupletNotes CollectTupletNotes(int firstColumn, int lastColumn, int row) {
  TupletNotes t;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic && t.voiceMode < 0; ++s)
    if (ScoreGrid.InRange(firstColumn, s, row) && ScoreGrid.Get(firstColumn, s, row).SymbolCode == kCodeStaffNote)
      t.voiceMode = ScoreGrid.Get(firstColumn, s, row).VoiceMode;
  if (t.voiceMode < 0) return t;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const StaffChord chord = FindStaffChord(c, row, t.voiceMode);
    if (chord.count == 0) continue;
    t.highest = std::min(t.highest, chord.top);
    t.lowest = std::max(t.lowest, chord.bottom);
    // A rest among the notes leaves them to a bracket.
    if (chord.notes == 0) {
      t.beamed = false;
      continue;
    }
    if (t.notes++ == 0) t.down = StemPointsDown(ScoreGrid.Get(c, chord.stemTop, row));
    const bool beamed = StaffNoteIsBeamed(c, chord.stemTop, row);
    t.beamed = t.beamed && beamed;
    t.anyBeamed = t.anyBeamed || beamed;
  }
  return t;
}

}  // namespace

bool DrawStaffTuplet(int firstColumn, int lastColumn, int row, int displayRow, int count) {
  if (IsStaffLine(row) == 0 || lastColumn < firstColumn) return false;
  const TupletNotes t = CollectTupletNotes(firstColumn, lastColumn, row);
  if (t.voiceMode < 0) return false;
  if (t.notes == 0) return true;
  const double size = t.voiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  const double toward = t.down ? -1 : 1;  // slots from the bracket back toward the notes
  // Beyond the stems' tips, which a beam does not pass, and off the staff;
  // a bracket beside a beam keeps its hooks that far from the beam.
  const double clearance = kTipClearance + (t.beamed || !t.anyBeamed ? 0 : kBracketHook);
  const double line = t.down ? std::max(t.lowest + kStemSlots * size + clearance, kBottomLine + 2)
                             : std::min(t.highest - kStemSlots * size - clearance, kTopLine - 2);
  const double halfHead = NoteHeadWidth(size) / 2;
  const double left = ColumnToX(firstColumn, row) - halfHead;
  const double right = ColumnToX(lastColumn, row) + halfHead;
  const double middle = (left + right) / 2;
  Surface& s = StaffSurface();
  const std::string text = std::to_string(count);
  s.SetFontBold(true);
  s.SetFontItalic(true);
  const double points = StaffNumberPoints(s, kCountSlots * SlotHeight * size);
  const InkBox ink = StaffNumberInk(s, text, points);
  const double countSlot = t.beamed ? line - toward * kCountSlots / 2 : line;
  PrintStaffNumber(s, text, points, middle, SlotToY(countSlot, displayRow));
  s.SetFontBold(false);
  s.SetFontItalic(false);
  if (t.beamed) return true;
  const double gap = (ink.right - ink.left) / 2 + kCountGap * StaffScale();
  const double y = SlotToY(line, displayRow);
  const double hookY = SlotToY(line + toward * kBracketHook, displayRow);
  StaffPen pen;
  DrawStaffLine(left, hookY, left, y);
  DrawStaffLine(left, y, middle - gap, y);
  DrawStaffLine(middle + gap, y, right, y);
  DrawStaffLine(right, y, right, hookY);
  return true;
}

}  // namespace lor
