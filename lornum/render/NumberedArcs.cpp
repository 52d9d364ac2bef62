#include "lornum/render/NumberedArcs.h"

#include <algorithm>
#include <string>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/marks/ArcShapeDrawing.h"
#include "lornum/marks/StaffArcDrawing.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "marks/TupletCount.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"
#include "render/staff/EndingLabel.h"
#include "render/staff/WedgePlace.h"

namespace lor::lornum {

PendingArc PendingTuplet;
PendingArc PendingSlur;
PendingArc PendingTextSpan;
PendingArc PendingOpenWedge;
PendingArc PendingCloseWedge;
PendingArcSlots PendingArcTable;

void ClearPendingArcs() {
  PendingTuplet = PendingSlur = PendingTextSpan = PendingOpenWedge = PendingCloseWedge = PendingArc{};
  PendingArcTable.ClearAll();
}

namespace {

// DrawArcs' mode of a tuplet's arch.
constexpr std::int32_t kTupletArchMode = 7;

enum class LabelFont { Marks, Song10, Current };

// The editing aids of arcs: a short label beside the mark, on the screen
// only, and only while control marks are shown.
void ControlLabel(std::int32_t x, std::int32_t y, const char* text, LabelFont font, bool circle) {
  if (Settings[si::HideControlMarks] != 0 || PrintMode != 0 || Pic0 == nullptr) return;
  Surface& s = *Pic0;
  if (font == LabelFont::Marks) {
    s.SetFontName(TextFontFace);
    s.SetFontSize(static_cast<double>(FontSlots[10].size) * FontScale);
  } else if (font == LabelFont::Song10) {
    s.SetFontName("宋体");
    s.SetFontSize(10);
  } else {
    s.SetFontName(TextFontFace);
  }
  s.SetCurrentX(x - 60);
  s.SetCurrentY(y - 100);
  s.Print(text);
  if (circle) s.Circle(x, y, 60);
}

void Record(PendingArc& record, std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t kind) {
  record.startColumn = column;
  record.startSlot = slot;
  record.startRow = row;
  record.kind = kind;
}

// A start planted at the row start makes the tail draw the right half of
// a curve centred on that point.
struct Span {
  float startColumn;
  std::int32_t startSlot;
  float endColumn;
  std::int32_t endSlot;
};

Span CurveSpan(const PendingArc& record, std::int32_t column, std::int32_t slot) {
  Span span{static_cast<float>(record.startColumn), record.startSlot, static_cast<float>(column), slot};
  if (record.startColumn <= FirstNoteColumn && record.startSlot == -3) {
    span.startSlot = slot;
    span.startColumn = static_cast<float>(record.startColumn - (column - record.startColumn));
  }
  return span;
}

Span StraightSpan(const PendingArc& record, std::int32_t column, std::int32_t slot) {
  Span span{static_cast<float>(record.startColumn), record.startSlot, static_cast<float>(column), slot};
  if (record.startColumn <= FirstColumn) span.startSlot = slot;
  return span;
}

// The slots an ending's bracket rises over its marks' slot with its label;
// a bracket going on from the row before has no label.
float BracketRaise(const PendingArc& record) {
  if (record.startColumn <= FirstColumn) return 0;
  return static_cast<float>(EndingLabelRaise(record.startColumn, record.startSlot, record.startRow));
}

void CloseRecord(PendingArc& record, std::int32_t column, std::int32_t slot) {
  record.endColumn = column;
  record.endSlot = slot;
  record.ClearStart();
}

void CurveTail(PendingArc& record, std::int32_t column, std::int32_t slot, std::int32_t displayRow, std::int32_t kind) {
  if (record.startColumn == 0) {
    record.ClearStart();
    return;
  }
  Span span = CurveSpan(record, column, slot);
  std::int32_t lift = 0;
  DrawArcs(span.startColumn, span.startSlot, span.endColumn, span.endSlot, displayRow, displayRow, kind, lift, 0, 0, 0,
           0);
  CloseRecord(record, column, slot);
}

void MarkHotSpot(bool head) { CursorHotSpot = {3, 7, 449, head ? 28 : 54}; }

bool CountsAsEvent(std::int16_t code) {
  return code == -1 || code == 20 || code == -5 || code == -2 || code == -3 || code == -6 || code == 5;
}

// The size of the numbers over the music, a tuplet's count and an ending's
// label, large enough to read at a glance.
float NumberFontSize() { return FontSlots[10].size * FontScale / 10 * 11; }

// A tuplet's count: centred over its arch, its ink clear above the arch's
// top and above the octave dots of the notes under it, so that neither the
// arch nor a dot runs through it.
void PrintTupletCount(std::int32_t n, std::int32_t startColumn, std::int32_t endColumn, std::int32_t row,
                      std::int32_t displayRow, double archTop) {
  const std::string count = std::to_string(n);
  const float size = NumberFontSize();
  Surface& s = CurrentSurface();
  double inkBottom = 0;
  for (const char digit : count)
    inkBottom = std::max(inkBottom, GlyphInkTwips(s, TextFontFace, size, static_cast<std::uint8_t>(digit)).bottom);
  SetFontName(TextFontFace);
  SetFontSize(size);
  const double gap = std::max(15.0, 0.25 * DigitHalfHeight);
  const double notesTop = IsStaffLine(row) != 0 ? archTop : NumberedNotesTop(startColumn, endColumn, row, displayRow);
  const double clear = std::min(archTop, notesTop) - gap;
  const double middle = (ColumnToX(startColumn, row) + ColumnToX(endColumn, row)) / 2;
  // The count is printed after a blank, as numbers are.
  PenX = RoundHalfEven(middle - s.TextWidth(count) / 2 - s.TextWidth(" "));
  PenY = RoundHalfEven(clear - inkBottom);
  PrintTextAt(PenX, PenY, " " + count);
}

}  // namespace

void TupletHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                std::int32_t) {
  ControlLabel(x, y, "t", LabelFont::Marks, false);
  Record(PendingTuplet, column, slot, row, 1);
}

void TupletTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                std::int32_t displayRow) {
  ControlLabel(x, y, "w", LabelFont::Marks, false);
  PendingArc& record = PendingTuplet;
  if (record.startColumn == 0) {
    record.ClearStart();
    return;
  }
  const std::int32_t n = TupletNoteCount(record.startColumn, column, row, CountsAsEvent);
  const ScoreCell* tail = CellAt(column, slot, row);
  const bool textTail = tail != nullptr && tail->CellText == "357尾";
  // A tuplet symbol pair that spans fewer than 2 or more than 7 events is
  // not a tuplet; it is left out of the picture and the score keeps it.
  if (!textTail && (n < 2 || n > 7)) {
    record.ClearStart();
    return;
  }
  Span span = CurveSpan(record, column, slot);
  std::int32_t lift = 0;
  const float h = DrawArcs(span.startColumn, span.startSlot, span.endColumn, span.endSlot, displayRow, displayRow,
                           kTupletArchMode, lift, 0, 0, 0, 0);
  const double archTop = SlotToY(span.startSlot - h, displayRow);
  PrintTupletCount(n, record.startColumn, column, row, displayRow, archTop);
  if (ScoreGrid.InRange(record.startColumn, record.startSlot, record.startRow)) {
    ScoreCell& head = ScoreGrid.At(record.startColumn, record.startSlot, record.startRow);
    if (head.TupletNumber != n) head.TupletNumber = static_cast<std::uint8_t>(n);
  }
  CloseRecord(record, column, slot);
}

void SlurHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t) {
  ControlLabel(x, y, "t2", LabelFont::Song10, false);
  Record(PendingSlur, column, slot, row, 1);
}

void SlurTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t,
              std::int32_t displayRow) {
  ControlLabel(x, y, "w2", LabelFont::Song10, false);
  CurveTail(PendingSlur, column, slot, displayRow, 0);
}

void TieHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t) {
  ControlLabel(x, y, "t1", LabelFont::Marks, true);
  if (!PendingArcSlots::Valid(slot)) return;
  const ScoreCell* cell = CellAt(column, slot, row);
  const bool textTie = cell != nullptr && cell->CellText == "延音头";
  Record(PendingArcTable[slot], column, slot, row, textTie ? 1 : 2);
}

void TieTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
             std::int32_t displayRow) {
  ControlLabel(x, y, "w1", LabelFont::Marks, false);
  if (!PendingArcSlots::Valid(slot)) return;
  PendingArc& record = PendingArcTable[slot];
  if (IsStaffLine(row) != 0 || record.startColumn == 0) {
    CurveTail(record, column, slot, displayRow, 1);
    return;
  }
  const Span span = CurveSpan(record, column, slot);
  DrawNumberedTie(span.startColumn, static_cast<float>(slot), static_cast<float>(column), displayRow);
  CloseRecord(record, column, slot);
}

namespace {

void DrawEndingBracket(const PendingArc& record, std::int32_t endColumn, std::int32_t slot, std::int32_t displayRow,
                       std::int32_t mode) {
  Span span = StraightSpan(record, endColumn, slot);
  std::int32_t lift = 0;
  // Carried in from the row before, it ends on this row over its notes.
  const float raise =
      record.startColumn <= FirstColumn
          ? static_cast<float>(slot - EndingBracketSlotOver(slot, FirstColumn, endColumn, GridRowOfDisplayRow(displayRow)))
          : BracketRaise(record);
  DrawArcs(span.startColumn, static_cast<float>(span.startSlot) - raise, span.endColumn,
           static_cast<float>(span.endSlot) - raise, displayRow, displayRow, mode, lift, 0, 0, 0, 0);
}

// A bracket still open where the next ending starts belongs to an ending
// closed by a bar before it, its end mark past that (on the note where the
// music goes on): it ends at that bar, hooked there.
void CloseEndingBefore(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t displayRow) {
  const PendingArc& record = PendingTextSpan;
  if (record.startColumn == 0) return;
  const auto open = EndingOpenFrom({record.startColumn, record.startRow}, row);
  if (!open) return;
  const ScorePlace end = open->BracketEnd();
  if (end.Row == row && end.Column <= column) DrawEndingBracket(record, end.Column, slot, displayRow, 3);
}

}  // namespace

void TextSpanHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                  std::int32_t displayRow) {
  // The ending's label: the passes it is played on, risen with its bracket
  // over the notes under it. The rise is measured first: measuring a staff
  // row's notes sets the music font.
  const std::int32_t labelY = RoundHalfEven(y - EndingLabelRaise(column, slot, row) * SlotHeight);
  SetFontName(TextFontFace);
  if (Settings[si::HideControlMarks] == 0) PrintTextAt(x + 30, y - 40, "t4");
  SetFontSize(NumberFontSize());
  const ScoreCell* cell = CellAt(column, slot, row);
  PrintTextAt(x + 30, labelY - 40, cell != nullptr ? cell->CellText : std::string());
  SetFontName("Lorfontw1");
  MarkHotSpot(true);
  CloseEndingBefore(column, slot, row, displayRow);
  Record(PendingTextSpan, column, slot, row, 1);
}

void TextSpanTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                  std::int32_t displayRow) {
  ControlLabel(x, y, "w4", LabelFont::Current, false);
  MarkHotSpot(false);
  PendingArc& record = PendingTextSpan;
  if (record.startColumn == 0) {
    record.ClearStart();
    return;
  }
  // The bracket ends where the music leaves the ending; ended on a row
  // before, it has nothing left to draw here. A bracket open of a later
  // ending stays open.
  const auto end = BracketEndAtMark({record.startColumn, record.startRow}, {column, row});
  if (!end) return;
  if (end->Row == row) DrawEndingBracket(record, end->Column, slot, displayRow, 3);
  CloseRecord(record, column, slot);
}

namespace {

void WedgeHead(PendingArc& record, std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot,
               std::int32_t row) {
  ControlLabel(x, y, "t5", LabelFont::Current, true);
  MarkHotSpot(true);
  Record(record, column, slot, row, 1);
}

// A wedge's two lines about its middle slot, `fromHalf` and `toHalf` slots
// either side of it at its first and last column.
void WedgeLines(float first, double fromHalf, float last, double toHalf, double middle, std::int32_t displayRow) {
  std::int32_t lift = 0;
  const SmoothPaperLines smooth;
  for (const float side : {-1.0f, 1.0f}) {
    float start = first;
    DrawArcs(start, static_cast<float>(middle + side * fromHalf), last, static_cast<float>(middle + side * toHalf),
             displayRow, displayRow, 5, lift, 0, 0, 0, 0);
  }
}

// An opening wedge spreads from its start, a closing one narrows to its
// end, at the height render/staff/WedgePlace.h gives. A wedge begun on a
// row before is drawn in its pieces at the row ends.
void WedgeTail(PendingArc& record, bool opening, std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot,
               std::int32_t row, std::int32_t displayRow) {
  ControlLabel(x, y, "w5", LabelFont::Current, true);
  MarkHotSpot(false);
  if (record.startColumn == 0 || record.startRow != row) {
    record.ClearStart();
    return;
  }
  const auto middle = static_cast<float>(WedgeMiddleSlot(record.startColumn, column, record.startSlot, row, displayRow));
  const double half = kWedgeHalfOpening;
  WedgeLines(static_cast<float>(record.startColumn), opening ? 0 : half, static_cast<float>(column), opening ? half : 0,
             middle, displayRow);
  CloseRecord(record, column, slot);
}

}  // namespace

void OpenWedgeHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                   std::int32_t) {
  WedgeHead(PendingOpenWedge, x, y, column, slot, row);
}

void OpenWedgeTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                   std::int32_t displayRow) {
  WedgeTail(PendingOpenWedge, true, x, y, column, slot, row, displayRow);
}

void CloseWedgeHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                    std::int32_t) {
  WedgeHead(PendingCloseWedge, x, y, column, slot, row);
}

void CloseWedgeTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                    std::int32_t displayRow) {
  WedgeTail(PendingCloseWedge, false, x, y, column, slot, row, displayRow);
}

void WedgesAtLineEnd(std::int32_t column, std::int32_t displayRow) {
  if (column + 1 != ColumnCount) return;
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  for (const WedgePiece& piece : WedgePiecesOverRowBreaks(row))
    WedgeLines(piece.first, piece.fromHalf, piece.last, piece.toHalf, WedgePieceMiddleSlot(piece, row, displayRow),
               displayRow);
}

namespace {

bool SamePitch(const ScoreCell& a, const ScoreCell& b, std::int16_t markA, std::int16_t markB) {
  return a.DegreeBit == b.DegreeBit && a.AccidentalCode == b.AccidentalCode && markA == markB;
}

// Whether a text tie runs on from the voice's row in the system before into
// this row on the slot: the last note there opens a tie, or stands inside a
// chain of ties of one pitch that an open head began.
bool TextTieRunsIntoRow(std::int32_t row, std::int32_t slot) {
  const std::int32_t voices = VoicesPerSystem();
  const ScoreCell* later = nullptr;
  std::int16_t laterMark = 0;
  for (std::int32_t r = row - voices; r >= 0; r -= voices) {
    for (std::int32_t c = ColumnCount - 1; c >= FirstNoteColumn; --c) {
      const ScoreCell* cell = CellAt(c, slot, r);
      if (cell == nullptr || cell->SymbolCode != -1) continue;
      if (cell->DegreeBit == 128 || cell->CellText == "延音尾") return false;
      const ScoreCell* above = CellAt(c, slot - 1, r);
      const std::int16_t mark = above != nullptr ? above->SymbolCode : 0;
      // A chain holds one pitch: a note of another pitch ends it.
      if (later != nullptr && !SamePitch(*cell, *later, mark, laterMark)) return false;
      if (cell->CellText == "延音头") return true;
      later = cell;
      laterMark = mark;
    }
    // A row without a note on the slot ends every chain.
    if (later == nullptr) return false;
  }
  return false;
}

}  // namespace

void ArcLineBoundary(std::int32_t column, std::int32_t slot, std::int32_t displayRow) {
  if (slot != 46) return;
  if (column + 1 == ColumnCount) ClosePendingBrackets(displayRow);
  if (column != FirstColumn) return;
  PendingSlur.startColumn = FirstNoteColumn - 1;
  PendingSlur.startSlot = -3;
  PendingTextSpan.startColumn = FirstColumn;
  PendingTextSpan.startSlot = -3;
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  for (int s = PendingArcSlots::kFirst; s <= PendingArcSlots::kLast; ++s) {
    PendingArc& record = PendingArcTable[s];
    record.startColumn = FirstNoteColumn - 1;
    record.startSlot = -3;
    // A chain of text ties from the row before goes on to the first note of
    // the slot here, note to note.
    if ((s - 23) % 6 == 0 && TextTieRunsIntoRow(row, s)) {
      record.startRow = row;
      record.kind = 1;
    }
  }
}

void CloseArcsAtLineEnd(std::int32_t column, std::int32_t, std::int32_t displayRow) {
  if (column == FirstColumn) {
    PendingTextSpan.startColumn = FirstColumn;
    PendingTextSpan.startSlot = -3;
  }
  if (column + 1 != ColumnCount) return;
  const bool staff = IsStaffLine(GridRowOfDisplayRow(displayRow)) != 0;
  for (int s = PendingArcSlots::kFirst; s <= PendingArcSlots::kLast; ++s) {
    const PendingArc& record = PendingArcTable[s];
    if (record.startColumn != 0 && record.startColumn + 1 != FirstNoteColumn) {
      float start = static_cast<float>(record.startColumn);
      if (!staff) {
        DrawNumberedTie(start, static_cast<float>(record.startSlot), static_cast<float>(ColumnCount + 1), displayRow);
        continue;
      }
      std::int32_t lift = 0;
      DrawArcs(start, record.startSlot, static_cast<float>(2 * column - record.startColumn), s, displayRow, displayRow,
               2, lift, 0, 0, 0, 0);
    }
  }
  for (int s = PendingArcSlots::kFirst; s <= PendingArcSlots::kLast; ++s) {
    PendingArcTable[s].endColumn = column;
    PendingArcTable[s].endSlot = s;
    PendingArcTable[s].ClearStart();
  }
  PendingArc& span = PendingTextSpan;
  if (span.startColumn != 0 && span.startColumn != FirstColumn) {
    float start = static_cast<float>(span.startColumn);
    std::int32_t lift = 0;
    // An ending whose end mark stands on a row after this one ends at a
    // bar of this row that closes it, hooked there; else it goes on to the
    // next row and runs to this row's end.
    const auto ending = EndingFrom({span.startColumn, span.startRow});
    const bool closed = ending && ending->BracketEnd().Row == span.startRow;
    const auto end = static_cast<float>(closed ? ending->BracketEnd().Column
                                               : RowEndColumn(span.startColumn, GridRowOfDisplayRow(displayRow)));
    const float slot = static_cast<float>(span.startSlot) - BracketRaise(span);
    DrawArcs(start, slot, end, slot, displayRow, displayRow, closed ? 3 : 4, lift, 0, 0, 0, 0);
  } else if (span.startColumn == FirstColumn) {
    const std::int32_t row = GridRowOfDisplayRow(displayRow);
    if (const auto piece = BracketPieceThroughRow(row)) {
      float start = static_cast<float>(FirstColumn);
      std::int32_t lift = 0;
      const auto end = static_cast<float>(piece->ClosedAt ? *piece->ClosedAt : RowEndColumn(FirstColumn, row));
      const auto slot = static_cast<float>(EndingBracketSlotOver(piece->Slot, FirstColumn, static_cast<int>(end), row));
      DrawArcs(start, slot, end, slot, displayRow, displayRow, piece->ClosedAt ? 3 : 4, lift, 0, 0, 0, 0);
    }
  }
  span.ClearStart();
  PendingArc& slur = PendingSlur;
  if (slur.startColumn != 0 && slur.startColumn + 1 != FirstNoteColumn) {
    float start = static_cast<float>(slur.startColumn);
    std::int32_t lift = 0;
    DrawArcs(start, slur.startSlot, static_cast<float>(2 * column - slur.startColumn), slur.startSlot, displayRow,
             displayRow, 2, lift, 0, 0, 0, 0);
  }
  slur.ClearStart();
}

}  // namespace lor::lornum
