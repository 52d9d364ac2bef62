#include "render/staff/OctaveMark.h"

#include <algorithm>

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/GraceNotes.h"
#include "render/staff/NumberedNoteInk.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// Twips between an octave mark and the note below it; between a line's
// text or the next mark and its dots.
constexpr double kOctaveMarkClearance = 40;
constexpr double kOctaveLineGap = 40;
// Twips between an octave line and the ink of the notes it spans: three
// quarters of a staff space, as an engraver keeps it off a dot or a stem.
constexpr double kOctaveLineClearance = 90;
// The octave-line tools write their marks into this slot above the staff
// (and slot 30 below it).
constexpr int kOctaveLineSlotAbove = 16;
constexpr int kMiddleLineSlot = 23;

// Where a mark's text begins: the left edge of the column's note head.
double HeadLeft(int column, int row) { return ColumnToX(column, row) - NoteHeadWidth(1.0) / 2; }

std::int32_t OctaveMarkGlyph(std::int16_t code, int slot) {
  if (IsOctaveLineCode(code)) return OctaveLineGlyph(code, slot);
  return code == kCodeOctaveUpMark ? staff_glyph::kOctaveUpText : staff_glyph::kOctaveDownText;
}

// The text of the lines that start in the slot.
std::int32_t OctaveLineText(int slot) {
  return OctaveLineGlyph(slot == kOctaveLineSlotAbove ? kCodeOctaveLineUp : kCodeOctaveLineDown, slot);
}

struct MarkPlace {
  double x = 0;  // the point the glyph is centred on
  double y = 0;
  InkBox ink;    // from that point
};

// The columns an octave line's mark belongs to: from a line's start to
// the next mark of its slot, which closes it. A mark that closes nothing
// and is closed by nothing runs to the row's end (a start) or from its
// first note column (an end), where the line crosses a row break.
struct LineSpan {
  int first = 0;
  int last = 0;
};

LineSpan OctaveLineSpan(std::int16_t code, int column, int slot, int row) {
  const bool starts = StartsOctaveLine(code, slot);
  const int next = DashedSpanEnd(column, slot, row);
  if (starts && next != 0) return {column, next};
  for (int c = column - 1; c >= FirstNoteColumn; --c) {
    const std::int16_t before = ScoreGrid.InRange(c, slot, row) ? ScoreGrid.Get(c, slot, row).SymbolCode : std::int16_t{0};
    if (!IsOctaveLineCode(before)) continue;
    if (StartsOctaveLine(before, slot)) return {c, column};
    break;
  }
  return starts ? LineSpan{column, ColumnCount} : LineSpan{FirstNoteColumn, column};
}

}  // namespace

double OctaveLineY(std::int16_t code, int column, int slot, int row, int displayRow) {
  const InkBox text = StaffGlyphInk(OctaveLineText(slot));
  const LineSpan span = OctaveLineSpan(code, column, slot, row);
  double y = SlotToY(slot, displayRow);
  const bool above = slot < kMiddleLineSlot;
  for (int c = span.first; c <= span.last; ++c) {
    if (above)
      y = std::min(y, ColumnNotesTop(c, row, displayRow) - kOctaveLineClearance - text.bottom);
    else
      y = std::max(y, ColumnNotesBottom(c, row, displayRow) + kOctaveLineClearance - text.top);
  }
  return y;
}

namespace {

MarkPlace PlaceOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow) {
  MarkPlace m;
  m.ink = StaffGlyphInk(OctaveMarkGlyph(code, slot));
  m.x = HeadLeft(column, row) - m.ink.left;
  if (IsOctaveLineCode(code)) {
    m.y = OctaveLineY(code, column, slot, row, displayRow);
    return m;
  }
  m.y = SlotToY(slot, displayRow);
  const double notesTop = ColumnNotesTop(column, row, displayRow);
  m.y = std::min(m.y, notesTop - kOctaveMarkClearance - m.ink.bottom);
  return m;
}

}  // namespace

double ColumnNotesTop(int column, int row, int displayRow) {
  double top = ColumnNumberedInk(column, row, displayRow).top;
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return top;
  for (const int mode : {voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper, voice_mode::kGrace}) {
    const StaffChord chord = FindStaffChord(column, row, mode);
    if (chord.count == 0) continue;
    double slot = chord.top - 1;
    if (chord.notes > 0 && !StemPointsDown(ScoreGrid.Get(column, chord.stemTop, row)))
      slot = chord.stemTop - kStemSlots * (mode == voice_mode::kGrace ? kGraceSize : 1.0) - 1;
    top = std::min(top, static_cast<double>(SlotToY(slot, displayRow)));
  }
  return top;
}

double ColumnNotesBottom(int column, int row, int displayRow) {
  double bottom = ColumnNumberedInk(column, row, displayRow).bottom;
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return bottom;
  for (const int mode : {voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper, voice_mode::kGrace}) {
    const StaffChord chord = FindStaffChord(column, row, mode);
    if (chord.count == 0) continue;
    double slot = chord.bottom + 1;
    if (chord.notes > 0 && StemPointsDown(ScoreGrid.Get(column, chord.stemBottom, row)))
      slot = chord.stemBottom + kStemSlots * (mode == voice_mode::kGrace ? kGraceSize : 1.0) + 1;
    bottom = std::max(bottom, static_cast<double>(SlotToY(slot, displayRow)));
  }
  return bottom;
}

bool IsOctaveMarkCode(std::int16_t code) { return code == kCodeOctaveDownMark || code == kCodeOctaveUpMark; }

bool IsOctaveLineCode(std::int16_t code) { return code == kCodeOctaveLineDown || code == kCodeOctaveLineUp; }

bool StartsOctaveLine(std::int16_t code, int slot) {
  return (code == kCodeOctaveLineDown) != (slot == kOctaveLineSlotAbove);
}

// "8vb" is glyph kOctaveUpText, "8va" kOctaveDownText: they are named for
// the octave marks, which say where the note is written.
std::int32_t OctaveLineGlyph(std::int16_t code, int slot) {
  if (code == kCodeOctaveLineDown) return staff_glyph::kOctaveUpText;
  return StartsOctaveLine(code, slot) ? staff_glyph::kOctaveDownText : staff_glyph::kOctaveBassaText;
}

double OctaveMarkTop(std::int16_t code, int column, int slot, int row, int displayRow) {
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  return m.y + m.ink.top;
}

void DrawOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow) {
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  DrawStaffGlyph(OctaveMarkGlyph(code, slot), m.x, m.y);
}

void DrawOctaveLine(std::int16_t code, int column, int slot, int row, int displayRow) {
  DrawOctaveMark(code, column, slot, row, displayRow);
  if (!StartsOctaveLine(code, slot)) return;
  const int end = DashedSpanEnd(column, slot, row);
  if (end == 0) return;
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  const double from = std::max(ColumnToX(column + 1, row), m.x + m.ink.right + kOctaveLineGap);
  const double to = HeadLeft(end, row) - kOctaveLineGap;
  if (to > from) DrawDashedLine(from, to, m.y);
}

}  // namespace lor
