#include "render/staff/StaffTuplet.h"

#include <algorithm>
#include <optional>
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

// Where a tuplet's count and bracket stand.
struct TupletPlace {
  TupletNotes notes;
  double size = 1.0;
  double toward = 1;     // slots from the bracket back toward the notes
  double line = 0;       // the bracket's slot
  double countSlot = 0;  // the count's middle
  double left = 0, right = 0;  // twips: from the first head's left to the last head's right
};

std::optional<TupletPlace> PlaceTuplet(int firstColumn, int lastColumn, int row) {
  if (IsStaffLine(row) == 0 || lastColumn < firstColumn) return std::nullopt;
  TupletPlace p;
  p.notes = CollectTupletNotes(firstColumn, lastColumn, row);
  const TupletNotes& t = p.notes;
  if (t.voiceMode < 0) return std::nullopt;
  p.size = t.voiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  p.toward = t.down ? -1 : 1;
  // Beyond the stems' tips, which a beam does not pass, and off the staff;
  // a bracket beside a beam keeps its hooks that far from the beam.
  const double clearance = kTipClearance + (t.beamed || !t.anyBeamed ? 0 : kBracketHook);
  p.line = t.down ? std::max(t.lowest + kStemSlots * p.size + clearance, kSlotStaffBottomLine + 2.0)
                  : std::min(t.highest - kStemSlots * p.size - clearance, kSlotStaffTopLine - 2.0);
  p.countSlot = t.beamed ? p.line - p.toward * kCountSlots / 2 : p.line;
  const double halfHead = NoteHeadWidth(p.size) / 2;
  p.left = ColumnToX(firstColumn, row) - halfHead;
  p.right = ColumnToX(lastColumn, row) + halfHead;
  return p;
}

// The count the redraw keeps in the tuplet's first note (TupletNumber);
// 0 where the column holds no staff note.
int KeptCount(int firstColumn, int row) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (ScoreGrid.InRange(firstColumn, s, row) && ScoreGrid.Get(firstColumn, s, row).SymbolCode == kCodeStaffNote)
      return ScoreGrid.Get(firstColumn, s, row).TupletNumber;
  return 0;
}

}  // namespace

bool DrawStaffTuplet(int firstColumn, int lastColumn, int row, int displayRow, int count) {
  const std::optional<TupletPlace> place = PlaceTuplet(firstColumn, lastColumn, row);
  if (!place) return false;
  const TupletPlace& p = *place;
  if (p.notes.notes == 0) return true;
  const double middle = (p.left + p.right) / 2;
  Surface& s = StaffSurface();
  const std::string text = std::to_string(count);
  s.SetFontBold(true);
  s.SetFontItalic(true);
  const double points = StaffNumberPoints(s, kCountSlots * SlotHeight * p.size);
  const InkBox ink = StaffNumberInk(s, text, points);
  PrintStaffNumber(s, text, points, middle, SlotToY(p.countSlot, displayRow));
  s.SetFontBold(false);
  s.SetFontItalic(false);
  if (p.notes.beamed) return true;
  const double gap = (ink.right - ink.left) / 2 + kCountGap * StaffScale();
  const double y = SlotToY(p.line, displayRow);
  const double hookY = SlotToY(p.line + p.toward * kBracketHook, displayRow);
  StaffPen pen;
  DrawStaffLine(p.left, hookY, p.left, y);
  DrawStaffLine(p.left, y, middle - gap, y);
  DrawStaffLine(middle + gap, y, p.right, y);
  DrawStaffLine(p.right, y, p.right, hookY);
  return true;
}

std::optional<TupletTop> StaffTupletTop(int firstColumn, int row, int displayRow) {
  // The count the redraw keeps in the tuplet's first note says how many
  // columns of notes it spans.
  const int count = KeptCount(firstColumn, row);
  if (count < 2) return std::nullopt;
  int lastColumn = firstColumn;
  for (int c = firstColumn, found = 0; c <= ColumnCount && found < count; ++c) {
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (ScoreGrid.InRange(c, s, row) && ScoreGrid.Get(c, s, row).SymbolCode == kCodeStaffNote) {
        ++found;
        lastColumn = c;
        break;
      }
  }
  const std::optional<TupletPlace> p = PlaceTuplet(firstColumn, lastColumn, row);
  if (!p || p->notes.notes == 0 || p->notes.down) return std::nullopt;
  const double top = std::min(p->countSlot - p->size * kCountSlots / 2, p->line);
  return TupletTop{p->left, p->right, static_cast<double>(SlotToY(top, displayRow))};
}

std::optional<TupletInk> StaffTupletInk(int firstColumn, int lastColumn, int row, int displayRow) {
  const std::optional<TupletPlace> place = PlaceTuplet(firstColumn, lastColumn, row);
  if (!place || place->notes.notes == 0) return std::nullopt;
  const TupletPlace& p = *place;
  const double middle = (p.left + p.right) / 2;
  // Measured in the face and style the count is drawn in.
  Surface& s = StaffSurface();
  s.SetFontBold(true);
  s.SetFontItalic(true);
  const double points = StaffNumberPoints(s, kCountSlots * SlotHeight * p.size);
  const int count = KeptCount(firstColumn, row);
  const InkBox digits = StaffNumberInk(s, std::to_string(count >= 2 ? count : 3), points);
  s.SetFontBold(false);
  s.SetFontItalic(false);
  const double halfWidth = (digits.right - digits.left) / 2;
  const double half = p.size * kCountSlots / 2;
  TupletInk ink;
  ink.count = InkBox{middle - halfWidth, static_cast<double>(SlotToY(p.countSlot - half, displayRow)),
                     middle + halfWidth, static_cast<double>(SlotToY(p.countSlot + half, displayRow))};
  if (p.notes.beamed) return ink;
  const double line = SlotToY(p.line, displayRow);
  const double hook = SlotToY(p.line + p.toward * kBracketHook, displayRow);
  ink.bracket = InkBox{p.left, std::min(line, hook), p.right, std::max(line, hook)};
  return ink;
}

}  // namespace lor
