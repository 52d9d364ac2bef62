/*
 * Draws the slurs, ties and tuplet arcs of staff rows while their cells are visited one after
 * another. DrawCellArcs reads the arc items in a cell's text: a head is pushed on the shared
 * PendingBracketStack, and a tail looks its head up there by pair number and draws the curve. A
 * head must therefore be visited before its tail. ClosePendingBrackets has to run at the row end
 * while the row's heads are still on the stack, or the first part of an arc that crosses to
 * another system is missing.
 */
#include "lornum/marks/StaffArcDrawing.h"

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/marks/ArcShapeDrawing.h"
#include "lornum/render/OutputDevice.h"
#include "marks/ArcTag.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/BezierArc.h"
#include "render/staff/StaffTieChain.h"

namespace lor::lornum {

namespace {

bool IsTimedCode(std::int16_t code) {
  return code == -1 || code == 5 || code == 20 || code == -5 || code == -2 || code == -3 || code == -6;
}

// One timed cell is enough, so a chord of several notes counts as one column.
bool ColumnIsTimed(std::int32_t column, std::int32_t row) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (IsTimedCode(CodeAt(column, s, row))) return true;
  return false;
}

void ControlLabel(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t displayRow, const char* prefix,
                  std::int32_t pair) {
  if (Settings[si::HideControlMarks] != 0) return;
  const std::int32_t x = RoundHalfEven(ColumnToX(column, row));
  const std::int32_t y = SlotToY(slot, displayRow);
  SetFontName(TextFontFace);
  SetFontSize(FontSlots[10].size * FontScale);
  DrawCircle(x, y, 60);
  SetCurrentX(x);
  SetCurrentY(y);
  PrintText(prefix + std::to_string(pair));
}

// An arc whose head lies on the previous line comes in from the row start.
void ContinuationArc(std::int32_t tailColumn, std::int32_t tailSlot, std::int32_t displayRow) {
  std::int32_t lift = 0;
  // The arc starts 0.9 of a column before the first note column and 6 slots above the tail, so it
  // seems to come in from the line before.
  float start = FirstNoteColumn - 0.9f;
  DrawArcs(start, static_cast<float>(tailSlot - 6), static_cast<float>(tailColumn), static_cast<float>(tailSlot),
           displayRow, displayRow, 2, lift, 6.06f, 0.37f, 0.5f, 0.35f);
}

void DrawTie(const ArcCurve& tie) {
  // Ties go to the print target only in print mode with a target set, otherwise to the picture;
  // with neither, nothing is drawn.
  Surface* target = PrintMode == 1 && PrintTarget ? PrintTarget : Pic0;
  if (target) FillArcCrescent(*target, tie, ArcMiddleThickness());
}

// True when the cell holds the item of the tag with the pair number.
bool HoldsArcItem(std::int32_t column, std::int32_t slot, std::int32_t row, const char* tag, std::int32_t pair) {
  if (!ScoreGrid.InRange(column, slot, row)) return false;
  ArcShape item;
  return FindArcTag(ScoreGrid.Get(column, slot, row).CellText, tag, item) && item.Pair == pair;
}

// A tie's tail: joined to the note before it in the chain on this row, or
// coming in from the row head when the chain's earlier notes lie on the
// system above; each tie beside its own heads, as engravers set the ties
// of a chord.
void EndTie(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t displayRow, std::int32_t record) {
  // Column 0 stands for no head on this row, either because no record was found or because the
  // head lies on another row.
  std::int32_t from = 0;
  if (record >= 0) {
    // The record is copied first, since removing it shifts the others into its place.
    const PendingBracket head = PendingBracketStack[static_cast<std::size_t>(record)];
    if (head.row == row) from = head.column;
    RemovePendingBracket(record);
  }
  if (from == 0) {
    // The piece from the row head ends at the chain's first note on this row, and the loop below
    // joins the notes from there to the tail.
    from = FirstTieNoteOnRow(column, slot, row);
    DrawTie(TieFromRowStart(from, slot, row, displayRow));
  }
  for (const ArcCurve& tie : TieChainCurves(from, column, slot, row, displayRow)) DrawTie(tie);
}

void TupletNumberLabel(float headColumn, float headSlot, std::int32_t tailColumn, std::int32_t row,
                       std::int32_t displayRow, std::int32_t lift, float rise, const PendingBracket& head) {
  // Halfway between the ends: a head at 10 and a tail at 16 put the number at 13.
  const float mid = headColumn + (tailColumn - headColumn) / 2.0f;
  // The page x of the column already holds the score's left offset.
  SetCurrentX(RoundHalfEven(FractionalColumnToX(mid, row) - 150));
  SetCurrentY(SlotToY(headSlot - lift - rise, displayRow) - 150);
  SetFontName(TextFontFace);
  SetFontSize(FontSlots[10].size * FontScale / 10 * 11);
  // The number shown is counted from the columns, not read from the arc's item, and the same count
  // goes into the head note.
  const std::int32_t n = CountColumnsBetween(headColumn, static_cast<float>(tailColumn), row);
  PrintText(std::to_string(n));
  if (ScoreGrid.InRange(head.column, head.slot, head.row))
    ScoreGrid.At(head.column, head.slot, head.row).TupletNumber = static_cast<std::uint8_t>(n);
}

}  // namespace

void PushPendingBracket(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair) {
  // Shifting runs from the far end down, so that no record is overwritten before it has been
  // moved.
  for (std::size_t i = PendingBracketStack.size() - 1; i > 0; --i) PendingBracketStack[i] = PendingBracketStack[i - 1];
  PendingBracketStack[0] = {column, slot, row, 1, 1, pair};
}

// The search runs from the oldest record because a cell's heads are pushed before its tails are
// handled: where a cell ends one arc and starts another with the same number, the tail must meet
// the earlier head. Pair 0 marks empty records and cannot serve as a number to look for.
std::int32_t FindPendingBracket(std::int32_t pair) {
  for (std::int32_t i = static_cast<std::int32_t>(PendingBracketStack.size()) - 1; i >= 0; --i)
    if (PendingBracketStack[static_cast<std::size_t>(i)].pair == pair) return i;
  return -1;
}

// An index out of range is ignored, so the -1 of a failed search may be passed in. The later
// records move up one, which keeps their order by age.
void RemovePendingBracket(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(PendingBracketStack.size())) return;
  for (std::size_t i = static_cast<std::size_t>(index); i + 1 < PendingBracketStack.size(); ++i)
    PendingBracketStack[i] = PendingBracketStack[i + 1];
  PendingBracketStack.back() = PendingBracket{};
}

void ClearPendingBrackets() { PendingBracketStack.fill(PendingBracket{}); }

void ClosePendingBrackets(std::int32_t displayRow) {
  for (auto record = PendingBracketStack.rbegin(); record != PendingBracketStack.rend(); ++record) {
    if (record->pair == 0 || record->open != 1) continue;
    // Both ends in one system: the tail on another voice's row draws it whole.
    if (!ScoreGrid.InRange(record->column, record->slot, record->row) ||
        (ScoreGrid.Get(record->column, record->slot, record->row).ArcFlags & 1) != 0)
      continue;
    // Closing comes before the tail test, so a head without a tail is not looked at again at later
    // row ends. The record itself stays, for the tail to find.
    record->open = 0;
    if (!ArcPairHasTail(record->pair, record->row)) continue;
    if (HoldsArcItem(record->column, record->slot, record->row, kTieHead, record->pair)) {
      DrawTie(TieToRowEnd(record->column, record->slot, record->row, displayRow));
      continue;
    }
    std::int32_t lift = 0;
    float start = static_cast<float>(record->column);
    // The open end lies one column past the last and 7 slots above the head.
    DrawArcs(start, static_cast<float>(record->slot), static_cast<float>(ColumnCount + 1),
             static_cast<float>(record->slot - 7), displayRow, displayRow, 2, lift, 5.95f, 0.38f, 0.33f, 0.38f);
  }
}

bool IsNoteCode(std::int32_t code) { return code == -1 || code == 5; }

std::int32_t CountColumnsBetween(float fromColumn, float toColumn, std::int32_t row) {
  // Both end columns are counted.
  std::int32_t count = 0;
  for (float i = fromColumn; i <= toColumn; i += 1.0f)
    if (ColumnIsTimed(RoundHalfEven(i), row)) ++count;
  const std::int32_t vc = VoicesPerSystem();
  // A start one column before the first note column means the tuplet began on the previous line;
  // the first system has no line before it.
  if (fromColumn == static_cast<float>(FirstNoteColumn - 1) && row / vc != 0) {
    const std::int32_t saved = count;
    // The same voice one system up: with 4 voices, row 6 looks at row 2.
    const std::int32_t above = row - vc;
    bool headMet = false;
    // Reads backwards from the line's end to the nearest code 16, in slot 23 only. With 1 timed
    // column here and 2 after that code, the result is 3.
    for (std::int32_t c = ColumnCount; c >= FirstColumn; --c) {
      const std::int16_t code = CodeAt(c, 23, above);
      if (code == 16) {
        headMet = true;
        break;
      }
      if (IsTimedCode(code)) ++count;
    }
    // Without a code 16 above, the columns added from that row are dropped again.
    if (!headMet) count = saved;
  }
  return count;
}

void BeginArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow) {
  ControlLabel(column, slot, row, displayRow, "t", pair);
  PushPendingBracket(column, slot, row, pair);
}

// Chooses by where the head lies. On the same row the whole arc is drawn and the record removed;
// in another voice of the same system it is drawn whole between the two rows; on an earlier system
// only the part from the row start is left to draw. Ties go to EndTie except between two voices of
// one system.
void EndArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow,
            const std::string& tag, float a1, float l1, float a2, float l2) {
  ControlLabel(column, slot, row, displayRow, "w", pair);
  const std::int32_t k = FindPendingBracket(pair);
  const PendingBracket head = k >= 0 ? PendingBracketStack[static_cast<std::size_t>(k)] : PendingBracket{};
  const std::int32_t headRow = k >= 0 ? head.row : 0;
  const bool sameSystemBit =
      ScoreGrid.InRange(column, slot, row) && (ScoreGrid.Get(column, slot, row).ArcFlags & 1) != 0;
  // A tie between the rows of two voices of one system is drawn whole
  // below, as its other arcs are.
  if (tag == kTieTail && !(sameSystemBit && k >= 0 && headRow != row)) {
    EndTie(column, slot, row, displayRow, k);
    return;
  }
  if (headRow == row) {
    if (k == -1) {
      ContinuationArc(column, slot, displayRow);
      return;
    }
    float headColumn = static_cast<float>(head.column);
    float headSlot = static_cast<float>(head.slot);
    // A head in slot -3 at the row's start is moved to the tail's height and as far left of its
    // column as the tail is right of it: head 3 and tail 5 give 3 - (5 - 3) = 1.
    if (tag != kTieTail && head.column <= FirstNoteColumn && head.slot == -3) {
      headSlot = static_cast<float>(slot);
      headColumn = headColumn - (column - headColumn);
    }
    std::int32_t lift = 0;
    if (tag == kSlurTail) {
      DrawArcs(headColumn, headSlot, static_cast<float>(column), static_cast<float>(slot), displayRow, displayRow, 2,
               lift, a1, l1, a2, l2);
    } else if (tag == kTupletTail) {
      // The arc has to be drawn before its number, which is set above it by the rise returned
      // here.
      const float rise = DrawArcs(headColumn, headSlot, static_cast<float>(column), static_cast<float>(slot),
                                  displayRow, displayRow, 0, lift, a1, l1, a2, l2);
      TupletNumberLabel(headColumn, headSlot, column, row, displayRow, lift, rise, head);
    }
    // Once drawn, the head must go, or a later tail with the same pair number would be joined to
    // it.
    RemovePendingBracket(k);
    return;
  }
  if (!sameSystemBit) {
    ContinuationArc(column, slot, displayRow);
  } else if (k >= 0) {
    // A cross-voice arc of one system; its head is on the stack.
    std::int32_t lift = 0;
    float headColumn = static_cast<float>(head.column);
    DrawArcs(headColumn, static_cast<float>(head.slot), static_cast<float>(column), static_cast<float>(slot),
             DisplayRowOfGridRow(head.row), displayRow, 2, lift, a1, l1, a2, l2);
  }
}

void DrawCellArcs(std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::int32_t displayRow = DisplayRowOfGridRow(row);
  const std::string text = ScoreGrid.Get(column, slot, row).CellText;
  ArcShape shape;
  for (const char* tag : {kSlurHead, kTieHead, kTupletHead})
    if (FindArcTag(text, tag, shape)) BeginArc(column, slot, row, shape.Pair, displayRow);
  // The four shape numbers come from the tail's item; of a head's item only the pair number is
  // used.
  for (const char* tag : {kSlurTail, kTieTail, kTupletTail})
    if (FindArcTag(text, tag, shape))
      EndArc(column, slot, row, shape.Pair, displayRow, tag, static_cast<float>(shape.A1),
             static_cast<float>(shape.L1), static_cast<float>(shape.A2), static_cast<float>(shape.L2));
}

}  // namespace lor::lornum
