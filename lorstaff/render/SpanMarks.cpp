#include "lorstaff/render/SpanMarks.h"

#include <algorithm>
#include <cmath>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScorePlace.h"
#include "core/Settings.h"
#include "lorstaff/marks/ArcShapeDrawing.h"
#include "lorstaff/marks/StaffArcDrawing.h"
#include "lorstaff/render/OutputDevice.h"
#include "marks/ArcTag.h"
#include "marks/TupletCount.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"
#include "render/staff/EndingLabel.h"
#include "render/staff/GraceNotes.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffTarget.h"
#include "render/staff/StaffTuplet.h"
#include "render/staff/WedgePlace.h"

namespace lor::lorstaff {

namespace {

constexpr const char* kTupletHeadTag = "357头";
constexpr const char* kTupletTailTag = "357尾";
constexpr const char* kTieHeadTag = "延音头";
constexpr const char* kTieTailTag = "延音尾";
constexpr const char* kSlurHeadTag = "圆滑头";
constexpr const char* kSlurTailTag = "圆滑尾";

// A tie bends upward between its two points.
constexpr ArcShapeValues kTieShape{6, 0.4, 0.23, 0.4};
constexpr double kTieLiftOverDigits = 2.5;  // slots

const std::string& TextAt(std::int32_t column, std::int32_t slot, std::int32_t row) {
  static const std::string kNone;
  const ScoreCell* cell = CellAt(column, slot, row);
  return cell != nullptr ? cell->CellText : kNone;
}

bool CountsInTuplet(std::int16_t code) {
  switch (code) {
    case -1: case 20: case 1: case 2: case 3: case -5: case -2: case -3: case -6: case 5:
      return true;
    default:
      return false;
  }
}

bool IsNumberedNote(std::int16_t code) { return code == -1 || code == 1 || code == 2 || code == 3; }

bool OnDigitSlot(std::int32_t slot) { return (slot - 23) % 6 == 0; }

void SpanHotSpot() {
  CursorHotSpot[0] = 3;
  CursorHotSpot[1] = 7;
}

void Start(SpanRecord& record, const CellPoint& p, std::int32_t state) {
  record.ClearStart();
  record.column = p.column;
  record.slot = p.slot;
  record.row = p.row;
  record.state = state;
}

void Finish(SpanRecord& record, const CellPoint& p) {
  record.endColumn = p.column;
  record.endSlot = p.slot;
  record.ClearStart();
}

// Plants a mark open at a row's end at the start of the voice's row in
// the next system.
void Carry(SpanRecord& record, std::int32_t slot) {
  record.column = FirstNoteColumn - 1;
  record.slot = slot;
  record.row += VoicesPerSystem();
  record.carried = true;
}

void Line(float fromColumn, double fromSlot, float toColumn, double toSlot, std::int32_t displayRow) {
  DrawArcs(fromColumn, fromSlot, toColumn, toSlot, displayRow, kArcLine, ArcShapeValues{});
}

void Curve(float fromColumn, double fromSlot, float toColumn, double toSlot, std::int32_t displayRow) {
  DrawArcs(fromColumn, fromSlot, toColumn, toSlot, displayRow, kArcCurve, kTieShape);
}

// ---- tuplets

void TupletStartCell(const CellPoint& p) {
  ControlLabel(p, "t", true);
  Start(PendingTupletStart, p, 1);
}

void TupletEndCell(const CellPoint& p) {
  ControlLabel(p, "w", true);
  SpanRecord& head = PendingTupletStart;
  if (head.column != 0 && head.row == p.row) {
    const std::int32_t n = TupletCount(head.column, p.column, p.row);
    if (TupletShown(n, TextAt(p.column, p.slot, p.row) == kTupletTailTag)) {
      float from = static_cast<float>(head.column), to = static_cast<float>(p.column);
      double fromSlot = head.slot;
      // A start at the top of the row start stands for one on the row above.
      const bool fromRowAbove = head.column <= FirstNoteColumn && head.slot == -3;
      if (fromRowAbove) {
        from = static_cast<float>(head.column - (p.column - head.column));
        fromSlot = p.slot;
      }
      // On a staff the count stands as an engraver sets it; a numbered row
      // keeps its arch.
      if (fromRowAbove || !DrawStaffTuplet(head.column, p.column, p.row, p.displayRow, n)) {
        const float numberColumn = from;
        const float h = DrawArcs(from, fromSlot, to, p.slot, p.displayRow, kArcTupletArch, ArcShapeValues{});
        DrawTupletNumber(numberColumn, fromSlot, p.column, p.row, p.displayRow, h, n);
      }
    }
    head.endColumn = p.column;
    head.endSlot = p.slot;
  }
  head.ClearStart();
}

// ---- ties

void TieStartCell(const CellPoint& p) {
  if (Settings[si::HideControlMarks] == 0 && PrintMode == 0 && MainCanvas != nullptr) {
    MainCanvas->Circle(p.x, p.y, 60);
    MainCanvas->SetFontName(TextFontFace);
    MainCanvas->SetFontSize(10 * FontScale);
    MainCanvas->SetCurrentX(p.x);
    MainCanvas->SetCurrentY(p.y);
    MainCanvas->Print("t1", PrintEnd::Stay);
  }
  if (!PendingTieSlots::Valid(p.slot)) return;
  Start(PendingArcTable[p.slot], p, TextAt(p.column, p.slot, p.row) == kTieHeadTag ? 1 : 2);
}

void TieEndCell(const CellPoint& p) {
  ControlLabel(p, "w1", true);
  if (!PendingTieSlots::Valid(p.slot)) return;
  SpanRecord& head = PendingArcTable[p.slot];
  if (head.column != 0 && head.row == p.row) {
    // Between numbered notes the tie goes over the digits.
    const double lift = IsNumberedNote(ScoreGrid.Get(p.column, p.slot, p.row).SymbolCode) ? kTieLiftOverDigits : 0;
    if (head.carried)
      Curve(static_cast<float>(head.column - (p.column - head.column)), p.slot - lift, static_cast<float>(p.column),
            p.slot - lift, p.displayRow);
    else
      Curve(static_cast<float>(head.column), head.slot - lift, static_cast<float>(p.column), p.slot - lift,
            p.displayRow);
    Finish(head, p);
    return;
  }
  head.ClearStart();
}

// ---- ending brackets

// Twips between an ending's bracket and an octave line under it.
constexpr double kBracketOverOctaveLine = 45;

// The slot of an ending's bracket over the columns from..to of a staff row:
// its own, or higher where an octave line's text under it reaches past
// that, so the bracket stands over the line as an engraver sets it.
double BracketSlot(double slot, std::int32_t from, std::int32_t to, std::int32_t row, std::int32_t displayRow) {
  if (IsStaffLine(row) == 0) return slot;
  const double y = SlotToY(slot, displayRow);
  double top = y;
  for (std::int32_t c = std::max(from, FirstColumn); c <= std::min(to, ColumnCount); ++c)
    for (std::int32_t s = static_cast<std::int32_t>(std::ceil(slot)); s <= kSlotLastMusic; ++s) {
      const std::int16_t code = CellAt(c, s, row) != nullptr ? CellAt(c, s, row)->SymbolCode : std::int16_t{0};
      if (IsOctaveLineCode(code)) top = std::min(top, OctaveMarkTop(code, c, s, row, displayRow) - kBracketOverOctaveLine);
    }
  const double slotHeight = SlotToY(slot + 1, displayRow) - y;
  return top < y && slotHeight > 0 ? slot - (y - top) / slotHeight : slot;
}

// An ending's marks stand in every voice row of its system, as every
// voice takes the same road; it is drawn once, over the highest shown
// staff of the system that holds it.
bool HighestStaffHoldingTheMark(const CellPoint& p, std::int16_t code) {
  for (std::int32_t d = p.displayRow - 1; d >= Settings.Int(si::FirstShownRow); --d) {
    const std::int32_t q = GridRowOfDisplayRow(d);
    if (q / VoicesPerSystem() != p.row / VoicesPerSystem()) break;
    if (const ScoreCell* cell = CellAt(p.column, p.slot, q); cell != nullptr && cell->SymbolCode == code) return false;
  }
  return true;
}

// The ending's number ("1.", "2.") under the start of its bracket, as
// large as the tempo mark's figures so that it reads at a glance.
constexpr double kEndingNumberPoints = 11;

// The slots an ending's bracket rises over its marks' slot with its label;
// a bracket going on from the row before has no label.
double LabelRaise(const SpanRecord& start) {
  if (start.column <= FirstColumn) return 0;
  return EndingLabelRaise(start.column, start.slot, start.row);
}

// The bracket open from `start` to `endColumn` of the row of `p`, a mark
// of its end or of the next ending's start, hooked at both ends.
void DrawEndingBracket(const SpanRecord& start, std::int32_t endColumn, const CellPoint& p) {
  float from = static_cast<float>(start.column), to = static_cast<float>(endColumn);
  const double raise = LabelRaise(start);
  // Carried in from the row before, it ends on this row over its notes.
  const bool carried = start.column <= FirstColumn;
  const double fromSlot = carried ? EndingBracketSlotOver(p.slot, FirstColumn, endColumn, p.row) : start.slot - raise;
  const double toSlot = carried ? fromSlot : p.slot - raise;
  const double raised = BracketSlot(std::min(fromSlot, toSlot), start.column, endColumn, p.row, p.displayRow);
  DrawArcs(from, std::min(fromSlot, raised), to, std::min(toSlot, raised), p.displayRow, kArcBracket,
           ArcShapeValues{});
}

// A bracket still open where the next ending starts belongs to an ending
// closed by a bar before it, its end mark past that (on the note where the
// music goes on): it ends at that bar, hooked there.
void CloseEndingBefore(const CellPoint& p) {
  const SpanRecord& start = PendingLineSpan;
  if (start.column == 0) return;
  const auto open = EndingOpenFrom({start.column, start.row}, p.row);
  if (!open) return;
  const ScorePlace end = open->BracketEnd();
  if (end.Row == p.row && end.Column <= p.column) DrawEndingBracket(start, end.Column, p);
}

// A bracket carried into the row from a row before that no mark of the
// row draws: over the highest shown staff of the system it runs into, from
// the row's start to the bar that closes it, or on to the row's end.
void BracketThroughRow(std::int32_t lastColumn, std::int32_t row, std::int32_t displayRow) {
  const auto piece = BracketPieceThroughRow(row);
  if (!piece) return;
  for (std::int32_t d = displayRow - 1; d >= Settings.Int(si::FirstShownRow); --d) {
    const std::int32_t above = GridRowOfDisplayRow(d);
    if (above / VoicesPerSystem() != row / VoicesPerSystem()) break;
    if (BracketPieceThroughRow(above)) return;
  }
  const std::int32_t end = piece->ClosedAt ? *piece->ClosedAt : lastColumn;
  float from = static_cast<float>(FirstColumn), to = static_cast<float>(end);
  const double slot =
      BracketSlot(EndingBracketSlotOver(piece->Slot, FirstColumn, end, row), FirstColumn, end, row, displayRow);
  DrawArcs(from, slot, to, slot, displayRow, piece->ClosedAt ? kArcBracket : kArcOpenBracket, ArcShapeValues{});
}

void EndingStartCell(const CellPoint& p) {
  const std::string& text = TextAt(p.column, p.slot, p.row);
  // The label rises with its bracket over the notes under it.
  const double labelY = p.y - EndingLabelRaise(p.column, p.slot, p.row) * SlotHeight - 40;
  if (MainCanvas != nullptr && PrintMode == 0) {
    Surface& s = *MainCanvas;
    s.SetFontName(TextFontFace);
    s.SetCurrentX(p.x + 30);
    s.SetCurrentY(p.y - 40);
    if (Settings[si::HideControlMarks] == 0) s.Print("t4", PrintEnd::Stay);
    s.SetFontSize(kEndingNumberPoints * FontScale);
    s.SetCurrentY(labelY);
    s.Print(text, PrintEnd::Stay);
    s.SetFontName(kStaffMusicFace);
  }
  if (PrintMode == 1 && PrintTarget != nullptr) {
    Surface& t = *PrintTarget;
    t.SetFontName(TextFontFace);
    t.SetFontSize(kEndingNumberPoints * FontScale);
    t.SetCurrentX(p.x + 30);
    t.SetCurrentY(labelY);
    t.Print(text, PrintEnd::Stay);
  }
  SpanHotSpot();
  CloseEndingBefore(p);
  Start(PendingLineSpan, p, 1);
}

void EndingEndCell(const CellPoint& p) {
  ControlLabel(p, "w4", false);
  if (MainCanvas != nullptr) MainCanvas->SetFontName(kStaffMusicFace);
  SpanHotSpot();
  SpanRecord& start = PendingLineSpan;
  if (start.column != 0) {
    // The bracket ends where the music leaves the ending; ended on a row
    // before, it has nothing left to draw here. A bracket open of a later
    // ending stays open.
    const auto end = BracketEndAtMark({start.column, start.row}, {p.column, p.row});
    if (!end) return;
    if (end->Row == p.row) DrawEndingBracket(start, end->Column, p);
    start.endColumn = p.column;
    start.endSlot = p.slot;
  }
  start.ClearStart();
}

// ---- wedges

// Two lines about a centre slot, from half-opening `from` at one column to
// half-opening `to` at the other; one line where both are 0.
void WedgeLines(float fromColumn, double from, float toColumn, double to, double centre, std::int32_t displayRow) {
  const SmoothPaperLines smooth;
  Line(fromColumn, centre - from, toColumn, centre - to, displayRow);
  if (from != 0 || to != 0) Line(fromColumn, centre + from, toColumn, centre + to, displayRow);
}

void WedgeMarker(const CellPoint& p, const char* label) {
  ControlLabel(p, label, false);
  if (Settings[si::HideControlMarks] == 0 && PrintMode == 0 && MainCanvas != nullptr) MainCanvas->Circle(p.x, p.y, 60);
  if (MainCanvas != nullptr) MainCanvas->SetFontName(kStaffMusicFace);
  SpanHotSpot();
}

// The end cell of a wedge whose start is on the row: an opening wedge
// spreads from a point at its start to its full opening at its end; a
// closing one narrows from its full opening to a point; at the height
// render/staff/WedgePlace.h gives. A wedge begun on a row before is drawn
// in its pieces at the row ends.
void WedgeEndCell(SpanRecord& record, bool opening, const CellPoint& p) {
  WedgeMarker(p, "w5");
  if (record.column == 0 || record.row != p.row) {
    record.ClearStart();
    return;
  }
  const float from = static_cast<float>(record.column), to = static_cast<float>(p.column);
  const double middle = WedgeMiddleSlot(record.column, p.column, record.slot, p.row, p.displayRow);
  if (opening)
    WedgeLines(from, 0, to, kWedgeHalfOpening, middle, p.displayRow);
  else
    WedgeLines(from, kWedgeHalfOpening, to, 0, middle, p.displayRow);
  Finish(record, p);
}

// The pieces of the wedges that cross a row break on the row: from a start
// to the row's end, through the whole row, from the row's start to an end.
void WedgesOverRowBreaks(std::int32_t row, std::int32_t displayRow) {
  for (const WedgePiece& piece : WedgePiecesOverRowBreaks(row))
    WedgeLines(piece.first, piece.fromHalf, piece.last, piece.toHalf, WedgePieceMiddleSlot(piece, row, displayRow),
               displayRow);
}

// A tie open at the row end: its first half reaches past the row end,
// the rest comes in from the next row's start.
void TiesToRowEnd(std::int32_t lastColumn, std::int32_t row, std::int32_t displayRow) {
  for (int s = PendingTieSlots::kFirst; s <= PendingTieSlots::kLast; ++s) {
    SpanRecord& record = PendingArcTable[s];
    if (record.column == 0 || record.row != row) continue;
    if (record.carried) {
      record.ClearStart();
      continue;
    }
    Curve(static_cast<float>(record.column), s, static_cast<float>(2 * lastColumn - record.column), s, displayRow);
    Carry(record, s);
  }
}

// ---- octave lines

bool IsOctaveMark(std::int16_t code) { return code == 127 || code == 129; }

// The column of the first (or last) octave mark of the slot in the row; 0
// when there is none.
std::int32_t OctaveMarkColumn(std::int32_t slot, std::int32_t row, bool last) {
  std::int32_t found = 0;
  for (std::int32_t c = FirstColumn; c < ColumnCount; ++c) {
    const ScoreCell* cell = CellAt(c, slot, row);
    if (cell == nullptr || !IsOctaveMark(cell->SymbolCode)) continue;
    found = c;
    if (!last) break;
  }
  return found;
}

// An octave line whose last mark in a row has its next mark on the voice's
// row of the next system runs on to the row end (where the staff, the
// ending brackets and the wedges end), and comes in from the
// start of that row to its first mark; on a staff, at the height of the
// mark it leaves or reaches.
void OctaveLinesOverRowBreaks(std::int32_t lastColumn, std::int32_t row, std::int32_t displayRow) {
  const auto lineY = [row, displayRow](std::int32_t column, std::int32_t slot) {
    if (IsStaffLine(row) == 0) return static_cast<double>(SlotToY(slot, displayRow));
    return OctaveLineY(ScoreGrid.Get(column, slot, row).SymbolCode, column, slot, row, displayRow);
  };
  for (std::int32_t s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const std::int32_t tail = OctaveMarkColumn(s, row, true);
    if (tail != 0 && StartsOctaveLine(ScoreGrid.Get(tail, s, row).SymbolCode, s) &&
        OctaveMarkColumn(s, row + VoicesPerSystem(), false) != 0)
      DrawDashedLine(ColumnToX(tail + 1, row), ColumnToX(lastColumn, row), lineY(tail, s));
    const std::int32_t head = OctaveMarkColumn(s, row, false);
    if (head == 0 || row < VoicesPerSystem()) continue;
    const std::int32_t before = OctaveMarkColumn(s, row - VoicesPerSystem(), true);
    if (before != 0 && StartsOctaveLine(ScoreGrid.Get(before, s, row - VoicesPerSystem()).SymbolCode, s))
      DrawDashedLine(ColumnToX(FirstNoteColumn, row),
                     IsStaffLine(row) != 0 ? OctaveLineEndX(head, row) : ColumnToX(head, row), lineY(head, s));
  }
}

}  // namespace

void ClearSpanRecords() {
  PendingTupletStart = PendingLineSpan = WedgeOpenRecord = WedgeCloseRecord = SpanRecord{};
  PendingArcTable.Clear();
}

void ControlLabel(const CellPoint& p, const char* text, bool sized) {
  if (Settings[si::HideControlMarks] != 0 || PrintMode != 0 || MainCanvas == nullptr) return;
  Surface& s = *MainCanvas;
  s.SetFontName(TextFontFace);
  if (sized) s.SetFontSize(10 * FontScale);
  s.SetCurrentX(p.x - 60);
  s.SetCurrentY(p.y - 100);
  s.Print(text, PrintEnd::Stay);
}

void DrawSpanCell(std::int16_t code, const CellPoint& p) {
  switch (code) {
    case kCodeTupletStart: TupletStartCell(p); break;
    case kCodeTupletEnd: TupletEndCell(p); break;
    case kCodeTieStart: TieStartCell(p); break;
    case kCodeTieEnd: TieEndCell(p); break;
    case kCodeJumpMark:
      if (HighestStaffHoldingTheMark(p, code)) EndingStartCell(p);
      break;
    case kCodeJumpTarget:
      if (HighestStaffHoldingTheMark(p, code)) EndingEndCell(p);
      break;
    case kCodeOpeningWedgeStart:
    case kCodeClosingWedgeStart:
      WedgeMarker(p, "t5");
      Start(code == kCodeOpeningWedgeStart ? WedgeOpenRecord : WedgeCloseRecord, p, 1);
      break;
    case kCodeOpeningWedgeEnd: WedgeEndCell(WedgeOpenRecord, true, p); break;
    case kCodeClosingWedgeEnd: WedgeEndCell(WedgeCloseRecord, false, p); break;
    default: break;
  }
}

void NumberedNoteSpans(const CellPoint& p, const std::string& text) {
  if (PendingTieSlots::Valid(p.slot)) {
    const SpanRecord& head = PendingArcTable[p.slot];
    const ScoreCell* headCell = CellAt(head.column, head.slot, head.row);
    if (head.state == 1 && headCell != nullptr && headCell->SymbolCode != 0 && headCell->CellText != kTieTailTag) {
      TieEndCell(p);
      Start(PendingArcTable[p.slot], p, 1);
    }
  }
  if (text == kTupletHeadTag) {
    TupletStartCell(p);
  } else if (text == kTupletTailTag) {
    TupletEndCell(p);
  } else if (text == kTieHeadTag) {
    TieStartCell(p);
  } else if (text == kTieTailTag) {
    TieEndCell(p);
  } else if (text == kSlurHeadTag) {
    BeginArc(p.column, p.slot, p.row, 0, p.displayRow);
  } else if (text == kSlurTailTag) {
    EndArc(p.column, p.slot, p.row, 0, p.displayRow, kSlurTail, ArcShapeValues{});
  }
}

void SpanColumnEnd(std::int32_t column, std::int32_t row, std::int32_t displayRow) {
  if (column == FirstColumn) {
    PendingLineSpan.column = FirstColumn;
    PendingLineSpan.slot = -3;
    PendingLineSpan.row = row;
    PendingLineSpan.state = 1;
  }
  if (column != ColumnCount - 1) return;
  SpanRecord& bracket = PendingLineSpan;
  if (bracket.column != 0 && bracket.column != FirstColumn) {
    // An ending whose end mark stands on a row after this one ends at a
    // bar of this row that closes it, hooked there; else it goes on to the
    // next row and runs to this row's end.
    const auto ending = EndingFrom({bracket.column, bracket.row});
    const bool closed = ending && ending->BracketEnd().Row == bracket.row;
    const std::int32_t end = closed ? ending->BracketEnd().Column : column;
    float from = static_cast<float>(bracket.column), to = static_cast<float>(end);
    const double slot = BracketSlot(bracket.slot - LabelRaise(bracket), bracket.column, end, row, displayRow);
    DrawArcs(from, slot, to, slot, displayRow, closed ? kArcBracket : kArcOpenBracket, ArcShapeValues{});
    bracket.endColumn = column;
    bracket.endSlot = bracket.slot;
  } else if (bracket.column == FirstColumn) {
    BracketThroughRow(column, row, displayRow);
  }
  bracket.ClearStart();
  TiesToRowEnd(column, row, displayRow);
  OctaveLinesOverRowBreaks(column, row, displayRow);
  WedgesOverRowBreaks(row, displayRow);
}

std::int32_t TupletCount(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t row) {
  return TupletNoteCount(headColumn, tailColumn, row, CountsInTuplet);
}

bool TupletShown(std::int32_t count, bool closedByTag) { return closedByTag || (count >= 2 && count <= 7); }

void TupletCountPass::Row(std::int32_t row) {
  for (std::int32_t c = FirstColumn - 2; c < ColumnCount; ++c) {
    const ScoreCell* occupancy = CellAt(c, kSlotOccupancy, row);
    if (occupancy == nullptr || occupancy->SymbolCode == 0) continue;
    for (std::int32_t s = kSlotFirstMusic; s <= kSlotBarLine; ++s) {
      const ScoreCell& cell = ScoreGrid.Get(c, s, row);
      const bool numbered = IsNumberedNote(cell.SymbolCode) && OnDigitSlot(s);
      if (cell.SymbolCode == kCodeTupletStart || (numbered && cell.CellText == kTupletHeadTag)) {
        head_ = SpanRecord{c, s, row, 1};
      } else if (cell.SymbolCode == kCodeTupletEnd || (numbered && cell.CellText == kTupletTailTag)) {
        if (head_.column != 0 && head_.row == row) {
          const std::int32_t n = TupletCount(head_.column, c, row);
          ScoreCell& start = ScoreGrid.At(head_.column, head_.slot, row);
          if (TupletShown(n, cell.CellText == kTupletTailTag) && start.TupletNumber != n)
            start.TupletNumber = static_cast<std::uint8_t>(n);
        }
        head_.ClearStart();
      }
    }
  }
}

}  // namespace lor::lorstaff
