#include "render/staff/OctaveMark.h"

#include <algorithm>
#include <optional>

#include "core/Helpers.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/GraceNotes.h"
#include "render/staff/NumberedNoteInk.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"
#include "render/staff/StaffTieChain.h"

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
constexpr int kOctaveLineSlotBelow = 30;
constexpr int kMiddleLineSlot = 23;
// Twips the end of a passage's line turns towards its notes.
constexpr double kOctaveHook = 90;
// Twips a line's dots reach over its height.
constexpr double kDotsHalfHeight = 15;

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

// The octave line code of the cell, 0 for any other.
std::int16_t LineCodeAt(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return 0;
  const std::int16_t code = ScoreGrid.Get(column, slot, row).SymbolCode;
  return IsOctaveLineCode(code) ? code : std::int16_t{0};
}

// True where the mark that ends a line closes one begun before it: the
// mark before it in the slot starts a line, or (where lines run on over
// row breaks) it is the row's first and the voice's row of the system
// before ends with a start.
bool ClosesLine(int column, int slot, int row, bool acrossRows) {
  for (int c = column - 1; c >= FirstColumn; --c)
    if (const std::int16_t before = LineCodeAt(c, slot, row)) return StartsOctaveLine(before, slot);
  const int previous = row - VoicesPerSystem();
  if (!acrossRows || previous < 0) return false;
  for (int c = ColumnCount; c >= FirstColumn; --c)
    if (const std::int16_t last = LineCodeAt(c, slot, previous)) return StartsOctaveLine(last, slot);
  return false;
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

// The topmost slot of the column that holds the octave mark, or none.
std::optional<int> MarkSlot(std::int16_t code, int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
    return std::nullopt;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (ScoreGrid.Get(column, s, row).SymbolCode == code) return s;
  return std::nullopt;
}

bool HoldsStaffNote(int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
    return false;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    if (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() != kStaffRestKind) return true;
  }
  return false;
}

// The passage an octave mark belongs to on its row: the notes that follow
// each other with marks of one kind, the rests between them left aside.
struct MarkRun {
  int first = 0;
  int last = 0;
  bool goesOn = false;  // on to the next system
};

// The note column before or after `column` on the row (step -1 or 1);
// 0 when there is none.
int NextNoteColumn(int column, int row, int step) {
  for (int c = column + step; c >= FirstNoteColumn && c < ColumnCount; c += step)
    if (HoldsStaffNote(c, row)) return c;
  return 0;
}

MarkRun OctaveMarkRun(std::int16_t code, int column, int row) {
  MarkRun run{column, column, false};
  int first = column;
  while (const int before = NextNoteColumn(first, row, -1)) {
    if (!MarkSlot(code, before, row)) break;
    first = before;
  }
  run.first = first;
  int last = column;
  while (const int after = NextNoteColumn(last, row, 1)) {
    if (!MarkSlot(code, after, row)) break;
    last = after;
  }
  run.last = last;
  if (NextNoteColumn(last, row, 1) == 0) {
    // The voice's row of the next system begins under the same mark.
    const int next = row + VoicesPerSystem();
    const int opening = HoldsStaffNote(FirstNoteColumn, next) ? FirstNoteColumn : NextNoteColumn(FirstNoteColumn, next, 1);
    run.goesOn = opening != 0 && MarkSlot(code, opening, next).has_value();
  }
  return run;
}

// Where a passage's dashed line ends: at the row's end where the passage
// goes on, else past its last note's head.
double OctaveRunEnd(const MarkRun& run, int row) {
  return run.goesOn ? ColumnToX(ColumnCount, row) - kOctaveLineGap
                    : ColumnToX(run.last, row) + NoteHeadWidth(1.0) / 2 + kOctaveLineGap;
}

MarkPlace PlaceOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow) {
  MarkPlace m;
  m.ink = StaffGlyphInk(OctaveMarkGlyph(code, slot));
  m.x = HeadLeft(column, row) - m.ink.left;
  if (IsOctaveLineCode(code)) {
    m.y = OctaveLineY(code, column, slot, row, displayRow);
    return m;
  }
  // Clear of every note of its passage: above them for "8va", below them
  // for "8vb".
  const MarkRun run = OctaveMarkRun(code, column, row);
  const bool above = code == kCodeOctaveDownMark;
  m.y = SlotToY(above ? std::min(slot, kOctaveLineSlotAbove) : std::max(slot, kOctaveLineSlotBelow), displayRow);
  for (int c = run.first; c <= run.last; ++c) {
    if (above)
      m.y = std::min(m.y, ColumnNotesTop(c, row, displayRow) - kOctaveMarkClearance - m.ink.bottom);
    else
      m.y = std::max(m.y, ColumnNotesBottom(c, row, displayRow) + kOctaveMarkClearance - m.ink.top);
  }
  if (!above) return m;
  // And clear of the ties that curve over them, its text, its dashes and
  // the hook that ends them over the last note.
  const double right = OctaveRunEnd(run, row);
  const double ties = TiesTopOver(run.first, run.last, row, displayRow, m.x + m.ink.left, right);
  m.y = std::min(m.y, ties - kOctaveMarkClearance - std::max(m.ink.bottom, 0.0));
  if (!run.goesOn) m.y = std::min(m.y, ColumnNotesTop(run.last, row, displayRow) - kOctaveMarkClearance - kOctaveHook);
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

bool IsStaffOctaveMarkCode(std::int16_t code) { return code == kCodeOctaveDownMark || code == kCodeOctaveUpMark; }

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

std::optional<double> OctaveInkTopOver(int row, int displayRow, double left, double right) {
  std::optional<double> top;
  if (IsStaffLine(row) == 0) return top;
  const auto consider = [&](double from, double to, double y) {
    if (from <= right && to >= left) top = std::min(top.value_or(y), y);
  };
  for (int c = FirstNoteColumn; c <= ColumnCount; ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int s = kSlotFirstMusic; s < kMiddleLineSlot; ++s) {
      const std::int16_t code = ScoreGrid.Get(c, s, row).SymbolCode;
      const bool line = IsOctaveLineCode(code) && StartsOctaveLine(code, s);
      if (!line && code != kCodeOctaveDownMark) continue;
      if (!line && (MarkSlot(code, c, row) != s || OctaveMarkRun(code, c, row).first != c)) continue;
      // The text, then its dots to the line's or the passage's end.
      const MarkPlace m = PlaceOctaveMark(code, c, s, row, displayRow);
      consider(m.x + m.ink.left, m.x + m.ink.right, m.y + m.ink.top);
      const int end = line ? DashedSpanEnd(c, s, row) : 0;
      const double to = line ? (end != 0 ? OctaveLineEndX(end, row) : ColumnToX(ColumnCount, row))
                             : OctaveRunEnd(OctaveMarkRun(code, c, row), row);
      consider(m.x + m.ink.right, to, m.y - kDotsHalfHeight * StaffScale());
    }
  }
  return top;
}

double OctaveMarkBottom(std::int16_t code, int column, int slot, int row, int displayRow) {
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  return m.y + m.ink.bottom;
}

void DrawOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow) {
  // A passage shows its mark once, at its first note on the row, with a
  // dashed line over the rest of it that turns towards the notes at its
  // end.
  if (MarkSlot(code, column, row) != slot) return;
  const MarkRun run = OctaveMarkRun(code, column, row);
  if (run.first != column) return;
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  DrawStaffGlyph(OctaveMarkGlyph(code, slot), m.x, m.y);
  const double from = m.x + m.ink.right + kOctaveLineGap;
  const double to = OctaveRunEnd(run, row);
  if (to <= from) return;
  DrawDashedLine(from, to, m.y);
  if (run.goesOn) return;
  const double hook = code == kCodeOctaveDownMark ? kOctaveHook : -kOctaveHook;
  StaffPen pen;
  DrawStaffLine(to, m.y, to, m.y + hook);
}

double OctaveLineEndX(int column, int row) { return HeadLeft(column, row) - kOctaveLineGap; }

void DrawOctaveLine(std::int16_t code, int column, int slot, int row, int displayRow, bool acrossRows) {
  if (!StartsOctaveLine(code, slot) && ClosesLine(column, slot, row, acrossRows)) {
    // The line's own text is at its start: its end turns towards the notes
    // it was over, with no text that would read as a line of the other way.
    const double x = OctaveLineEndX(column, row);
    const double y = OctaveLineY(code, column, slot, row, displayRow);
    StaffPen pen;
    const double hook = kOctaveHook * StaffScale();
    DrawStaffLine(x, y, x, y + (slot < kMiddleLineSlot ? hook : -hook));
    return;
  }
  DrawOctaveMark(code, column, slot, row, displayRow);
  if (!StartsOctaveLine(code, slot)) return;
  const int end = DashedSpanEnd(column, slot, row);
  if (end == 0) return;
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  const double from = std::max(ColumnToX(column + 1, row), m.x + m.ink.right + kOctaveLineGap);
  const double to = OctaveLineEndX(end, row);
  if (to > from) DrawDashedLine(from, to, m.y);
}

}  // namespace lor
