#include "lorstaff/marks/StaffArcDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/marks/ArcShapeDrawing.h"
#include "lorstaff/render/Coordinates.h"
#include "lorstaff/render/OutputDevice.h"
#include "marks/ArcTag.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/BezierArc.h"
#include "render/staff/StaffArcEnds.h"
#include "render/staff/StaffTieChain.h"
#include "render/staff/StaffTuplet.h"

namespace lor::lorstaff {

namespace {

constexpr std::int16_t kCodeOldTupletHead = 16;

// The shape of an arc's rest on the next row.
constexpr ArcShapeValues kFromRowStart{6.06, 0.37, 0.5, 0.35};

bool IsTimedCode(std::int16_t code) {
  switch (code) {
    case -1: case 5: case 20: case 1: case 2: case 3: case -5: case -2: case -3: case -6:
      return true;
    default:
      return false;
  }
}

// "t12" at a head, "w12" at a tail, ringed; on the screen only.
void ControlMark(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t displayRow, const char* prefix,
                 std::int32_t pair) {
  if (Settings[si::HideControlMarks] != 0 || MainCanvas == nullptr) return;
  const double x = ColumnToX(column, row);
  const double y = SlotToY(slot, displayRow);
  Surface& s = *MainCanvas;
  s.SetFontName(TextFontFace);
  s.SetFontSize(FontScale * 10);
  s.Circle(x, y, 60);
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(prefix + std::to_string(pair), PrintEnd::Stay);
}

void Curve(float from, double fromSlot, float to, double toSlot, std::int32_t displayRow, const ArcShapeValues& shape) {
  DrawArcs(from, fromSlot, to, toSlot, displayRow, kArcCurve, shape);
}

// Where a tie or slur broken at a system's end starts again: right after
// the row head (clef, key and time), clear of the key's accidentals.
TwipPoint RowStartPoint(std::int32_t row, double y) { return {ArcRowStartX(row), y}; }

// A tie joins each pair of neighbouring notes at the tail's pitch.
void TieSegments(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t tailSlot, std::int32_t row,
                 std::int32_t displayRow) {
  for (const ArcCurve& tie : TieChainCurves(headColumn, tailColumn, tailSlot, row, displayRow)) DrawArcCurve(tie);
}

void SlurCurve(TwipPoint from, TwipPoint to, const ArcShapeValues& shape, bool above, std::int32_t firstColumn,
               std::int32_t lastColumn, std::int32_t row, std::int32_t displayRow) {
  DrawArcCurve(SlurCurveBetween(from, to, shape, above, firstColumn, lastColumn, row, displayRow));
}

bool HoldsTieItem(std::int32_t column, std::int32_t slot, std::int32_t row, const char* tag, std::int32_t pair) {
  if (!ScoreGrid.InRange(column, slot, row)) return false;
  const std::string& text = ScoreGrid.Get(column, slot, row).CellText;
  ArcShape item;
  return !text.empty() && FindArcTag(text, tag, item) && item.Pair == pair;
}

// The tie's note before the column on its row: the nearest earlier note at
// the slot that holds the pair's head or one of its tails; 0 when none.
std::int32_t EarlierNoteOfTie(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair) {
  for (std::int32_t c = column - 1; c >= FirstNoteColumn; --c)
    if (HoldsTieItem(c, slot, row, kTieHead, pair) || HoldsTieItem(c, slot, row, kTieTail, pair)) return c;
  return 0;
}

// True when another tail of the pair follows the column: later on its row,
// or on the voice's row of the next system, where a staff that takes
// another clef writes the note tied on another slot.
bool TieGoesOn(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair) {
  for (std::int32_t c = column + 1; c <= ColumnCount; ++c)
    if (HoldsTieItem(c, slot, row, kTieTail, pair)) return true;
  const std::int32_t next = row + VoicesPerSystem();
  const auto clefOf = [](std::int32_t r) { return ScoreGrid.Get(FirstColumn, kHeadCellSlot, r).DegreeBit; };
  const bool otherClef = ScoreGrid.InRange(FirstColumn, kHeadCellSlot, next) && clefOf(next) != clefOf(row);
  for (std::int32_t c = FirstNoteColumn; c <= ColumnCount; ++c) {
    if (HoldsTieItem(c, slot, next, kTieTail, pair)) return true;
    if (!otherClef) continue;
    for (std::int32_t s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (HoldsTieItem(c, s, next, kTieTail, pair)) return true;
  }
  return false;
}

// A tie's tail: joined to the note before it in the chain on this row, or
// coming in from the row head when its earlier notes lie on the system
// above; a chain that goes on remembers this note for its next tail.
void EndTie(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow,
            std::int32_t record) {
  std::int32_t from = 0;
  if (record != -1) {
    const PendingBracket& head = PendingBracketStack[static_cast<std::size_t>(record)];
    if (head.row == row) from = head.column;
    RemovePendingBracket(record);
  }
  if (from == 0) from = EarlierNoteOfTie(column, slot, row, pair);
  if (from != 0) {
    TieSegments(from, column, slot, row, displayRow);
  } else {
    const std::int32_t first = FirstTieNoteOnRow(column, slot, row);
    DrawArcCurve(TieFromRowStart(first, slot, row, displayRow));
    TieSegments(first, column, slot, row, displayRow);
  }
  if (TieGoesOn(column, slot, row, pair)) PushPendingBracket(column, slot, row, pair, ArcKind::kTie);
}

}  // namespace

void DrawTupletNumber(float headColumn, double headSlot, std::int32_t tailColumn, std::int32_t row,
                      std::int32_t displayRow, float height, std::int32_t count) {
  Surface* target = PrintMode == 1 && PrintTarget ? PrintTarget : MainCanvas;
  if (target == nullptr) return;
  target->SetFontName(TextFontFace);
  target->SetFontSize(FontScale * 11);
  target->SetCurrentX(FractionalColumnToX(headColumn + (tailColumn - headColumn) / 2.0f, row) - 150);
  target->SetCurrentY(SlotToY(headSlot - height, displayRow) - 150);
  target->Print(" " + std::to_string(count), PrintEnd::Stay);
}

void ClearPendingBrackets() { PendingBracketStack.clear(); }

void PushPendingBracket(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, ArcKind kind) {
  PendingBracketStack.insert(PendingBracketStack.begin(), PendingBracket{column, slot, row, 1, pair, kind});
}

std::int32_t FindPendingBracket(std::int32_t pair) {
  for (std::int32_t i = static_cast<std::int32_t>(PendingBracketStack.size()) - 1; i >= 0; --i)
    if (PendingBracketStack[static_cast<std::size_t>(i)].pair == pair) return i;
  return -1;
}

void RemovePendingBracket(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(PendingBracketStack.size())) return;
  PendingBracketStack.erase(PendingBracketStack.begin() + index);
}

void BeginArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow,
              ArcKind kind) {
  ControlMark(column, slot, row, displayRow, "t", pair);
  PushPendingBracket(column, slot, row, pair, kind);
}

void EndArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow,
            const std::string& tag, const ArcShapeValues& shape) {
  ControlMark(column, slot, row, displayRow, "w", pair);
  const std::int32_t n = FindPendingBracket(pair);
  if (tag == kTieTail) {
    EndTie(column, slot, row, pair, displayRow, n);
    return;
  }
  const bool slur = tag == kSlurTail;
  if (n == -1 || PendingBracketStack[static_cast<std::size_t>(n)].row != row) {
    // The head lies on an earlier row: the arc comes in from the row start.
    if (slur) {
      const bool above = SlurBendsAbove(shape, slot);
      const TwipPoint to = SlurEnd(column, slot, row, displayRow, above);
      SlurCurve(RowStartPoint(row, to.y), to, {}, above, FirstColumn, column, row, displayRow);
    } else {
      Curve(FirstNoteColumn - 0.9f, slot - 4.0, static_cast<float>(column), slot, displayRow, kFromRowStart);
    }
    return;
  }
  const PendingBracket head = PendingBracketStack[static_cast<std::size_t>(n)];
  float headColumn = static_cast<float>(head.column);
  double headSlot = head.slot;
  // A head at the top of the row's start stands for one on the row above:
  // mirrored to the left of the row start, level with the tail.
  const bool mirrored = head.column <= FirstNoteColumn && head.slot == -3;
  if (mirrored) {
    headSlot = slot;
    headColumn = static_cast<float>(head.column - (column - head.column));
  }
  if (slur && mirrored) {
    Curve(headColumn, headSlot, static_cast<float>(column), slot, displayRow, shape);
  } else if (slur) {
    const bool above = SlurBendsAbove(shape, (head.slot + slot) / 2.0);
    SlurCurve(SlurEnd(head.column, head.slot, row, displayRow, above), SlurEnd(column, slot, row, displayRow, above),
              shape, above, head.column, column, row, displayRow);
  } else if (tag == kTupletTail) {
    const std::int32_t count = CountColumnsBetween(RoundHalfEven(headColumn), column, row);
    // On a staff the count stands as an engraver sets it; a numbered row
    // keeps its arch.
    const bool onStaff =
        headColumn == static_cast<float>(head.column) && DrawStaffTuplet(head.column, column, row, displayRow, count);
    if (!onStaff) {
      float from = headColumn, to = static_cast<float>(column);
      const float height = DrawArcs(from, headSlot, to, slot, displayRow, kArcTupletArch, shape);
      DrawTupletNumber(headColumn, headSlot, column, row, displayRow, height, count);
    }
  }
  RemovePendingBracket(n);
}

void DrawCellArcs(std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::int32_t displayRow = DisplayRowOfGridRow(row);
  const std::string text = ScoreGrid.Get(column, slot, row).CellText;
  for (const char* tag : {kSlurHead, kTieHead, kTupletHead}) {
    ArcShape item;
    if (FindArcTag(text, tag, item))
      BeginArc(column, slot, row, item.Pair, displayRow,
               tag == kTieHead ? ArcKind::kTie : tag == kSlurHead ? ArcKind::kSlur : ArcKind::kTuplet);
  }
  for (const char* tag : {kSlurTail, kTieTail, kTupletTail}) {
    ArcShape item;
    if (FindArcTag(text, tag, item)) EndArc(column, slot, row, item.Pair, displayRow, tag, {item.A1, item.L1, item.A2, item.L2});
  }
}

void BracketLineEnd(std::int32_t column, std::int32_t slot, std::int32_t displayRow) {
  if (column + 1 == ColumnCount && slot == 46) ClosePendingBrackets(displayRow);
}

void ClosePendingBrackets(std::int32_t displayRow) {
  for (auto record = PendingBracketStack.rbegin(); record != PendingBracketStack.rend(); ++record) {
    if (record->pair == 0 || record->open != 1) continue;
    record->open = 0;
    const std::int32_t row = record->row;
    if (record->kind == ArcKind::kTie) {
      if (!TieGoesOn(record->column, record->slot, row, record->pair)) continue;
      DrawArcCurve(TieToRowEnd(record->column, record->slot, row, displayRow));
      continue;
    }
    const std::optional<ArcShape> tail = ArcPairTail(record->pair, row);
    if (!tail) continue;
    if (record->kind == ArcKind::kSlur) {
      const bool above = SlurBendsAbove({tail->A1, tail->L1, tail->A2, tail->L2}, record->slot);
      const TwipPoint from = SlurEnd(record->column, record->slot, row, displayRow, above);
      SlurCurve(from, ArcRowEndPoint(row, from), {}, above, record->column, ColumnCount, row, displayRow);
      continue;
    }
    // Rises to 7 slots above the head, two columns past the row's last.
    Curve(static_cast<float>(record->column), record->slot, static_cast<float>(ColumnCount + 1), record->slot - 7.0,
          displayRow, DefaultSlurShape(true));
  }
}

std::int32_t CountColumnsBetween(std::int32_t firstColumn, std::int32_t lastColumn, std::int32_t row) {
  const auto columnIsTimed = [](std::int32_t column, std::int32_t r) {
    for (std::int32_t s = -3; s <= 44; ++s)
      if (IsTimedCode(CodeAt(column, s, r))) return true;
    return false;
  };
  std::int32_t count = 0;
  for (std::int32_t c = firstColumn; c <= lastColumn; ++c)
    if (columnIsTimed(c, row)) ++count;
  const std::int32_t voices = VoicesPerSystem();
  if (firstColumn != FirstNoteColumn - 1 || row / voices == 0) return count;
  std::int32_t carried = count;
  for (std::int32_t c = ColumnCount; c >= FirstColumn; --c) {
    const std::int16_t code = CodeAt(c, 23, row - voices);
    if (code == kCodeOldTupletHead) return carried;
    if (IsTimedCode(code)) ++carried;
  }
  return count;
}

double SlursTopOver(std::int32_t row, std::int32_t displayRow, double left, double right) {
  double top = 1e9;
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (ColumnToX(column, row) > right) break;
    for (std::int32_t slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      if (!ScoreGrid.InRange(column, slot, row)) continue;
      ArcShape head;
      if (!FindArcTag(ScoreGrid.Get(column, slot, row).CellText, kSlurHead, head)) continue;
      // Its tail on the row, if it has one there.
      std::int32_t tailColumn = 0, tailSlot = slot;
      ArcShape tail;
      for (std::int32_t c = column + 1; c <= ColumnCount && tailColumn == 0; ++c)
        for (std::int32_t s = kSlotFirstMusic; s <= kSlotLastMusic && tailColumn == 0; ++s)
          if (ScoreGrid.InRange(c, s, row) && FindArcTag(ScoreGrid.Get(c, s, row).CellText, kSlurTail, tail) &&
              tail.Pair == head.Pair) {
            tailColumn = c;
            tailSlot = s;
          }
      const ArcShapeValues shape = tailColumn != 0 ? ArcShapeValues{tail.A1, tail.L1, tail.A2, tail.L2} : ArcShapeValues{};
      const bool above = SlurBendsAbove(shape, (slot + tailSlot) / 2.0);
      if (!above) continue;
      const TwipPoint from = SlurEnd(column, slot, row, displayRow, above);
      const TwipPoint to =
          tailColumn != 0 ? SlurEnd(tailColumn, tailSlot, row, displayRow, above) : ArcRowEndPoint(row, from);
      const ArcCurve curve = SlurCurveBetween(from, to, shape, above, column,
                                              tailColumn != 0 ? tailColumn : ColumnCount, row, displayRow);
      // The crescent thickens the arc by half its middle width on either side.
      const double half = ArcMiddleThickness() / 2;
      for (double x = std::max(left, from.x); x <= std::min(right, to.x); x += 15)
        top = std::min(top, ArcCurveYAt(curve, x) - half);
    }
  }
  return top;
}

}  // namespace lor::lorstaff
