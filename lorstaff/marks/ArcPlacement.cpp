// Lorstaff's two-click placement of ties, slurs and tuplets (五贝赛尔:
// PlaceArcStart, PlaceArcEnd) and the turn-over of an arc
// (FlipArcDirection, pop-up "强制弧线上下").
#include "marks/ArcPlacement.h"

#include <string>

#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "edit/CellWriters.h"
#include "marks/ArcEditorModel.h"
#include "marks/ArcTag.h"
#include "marks/BarDurationCheck.h"
#include "edit/ArcTools.h"
#include "marks/ArcTexts.h"
#include "marks/CellEdit.h"
#include "marks/SlurShaping.h"
#include "render/staff/BezierArc.h"

namespace lor {

namespace {

constexpr std::int16_t kCodeHeadAnchor = 30;
constexpr std::int16_t kCodeTailAnchor = 31;

// The curve a new arc takes without the editor: above the notes in the
// upper half of the staff, below them in the lower (slot 23 is the middle
// line).
ArcShapeValues DefaultShape(double middleSlot) { return DefaultSlurShape(middleSlot <= 23); }

void WriteEnd(ScoreCell& cell, std::int16_t anchor, const char* tag, std::int32_t pair, const ArcShapeValues& s) {
  if (cell.SymbolCode != kCodeStaffNote) cell.SymbolCode = anchor;
  cell.CellText = SetArcItem(cell.CellText, tag, pair, "", s.a1, s.l1, s.a2, s.l2);
}

}  // namespace

std::int16_t PlaceArcStart(int column, int slot, int row) {
  const ArcTool* tool = ArcToolInMode(2);
  if (tool == nullptr || !ScoreGrid.InRange(column, slot, row)) return 0;
  const std::int32_t pair = TakeArcPairNumber();
  if (pair == 0) return 0;
  ScoreCell& cell = EditCell(column, slot, row);
  const std::int16_t code = cell.SymbolCode;
  if (code != 1 && code != 2 && code != 3 && code != kCodeStaffNote) cell.SymbolCode = kCodeHeadAnchor;
  cell.CellText = SetArcItem(cell.CellText, tool->head, pair, "", 0, 0, 0, 0);
  MoveArcModes(2, 1);
  Settings[si::ArcStartColumn] = static_cast<float>(column);
  Settings[si::ArcStartRow] = static_cast<float>(row);
  Settings[si::ArcStartSlot] = static_cast<float>(slot);
  return -1;
}

std::int16_t PlaceArcEnd(int column, int slot, int row) {
  const ArcTool* tool = ArcToolInMode(1);
  if (tool == nullptr || !ScoreGrid.InRange(column, slot, row)) return 0;
  const int headColumn = Settings.Int(si::ArcStartColumn);
  const int headSlot = Settings.Int(si::ArcStartSlot);
  const int headRow = Settings.Int(si::ArcStartRow);
  // The head cell itself takes no tail: the tool waits for another click.
  if (column == headColumn && slot == headSlot && row == headRow) return -2;
  if (!ScoreGrid.InRange(headColumn, headSlot, headRow)) return 0;
  const bool headFirst = headRow < row || (headRow == row && headColumn < column);
  const bool slur = tool == &kSlurTool;
  ArcShapeValues shape = DefaultShape((headSlot + slot) / 2.0);
  if (slur && headColumn != column) {
    ShapeSlurInEditor(column, slot, row, headColumn, headSlot, headRow, headFirst);
    shape = {ArcEditor.A1, ArcEditor.L1, ArcEditor.A2, ArcEditor.L2};
  }
  // Both cells are recorded before they change, so one undo removes the
  // whole arc whichever end was clicked first.
  const std::int32_t pair = ArcPairCounter;
  ScoreCell& clicked = EditCell(column, slot, row);
  if (headFirst) {
    WriteEnd(clicked, kCodeTailAnchor, tool->tail, pair, shape);
  } else {
    ScoreCell& first = EditCell(headColumn, headSlot, headRow);
    WriteEnd(clicked, kCodeHeadAnchor, tool->head, pair, shape);
    // The first-clicked cell's head item gives way to the tail item: left
    // there, it would open an arc of its own up to the row end.
    first.CellText = RemoveArcItem(first.CellText, tool->head, pair);
    WriteEnd(first, kCodeTailAnchor, tool->tail, pair, shape);
  }
  // The tuplet's notes are beamed in its time, as one group where it fills a beat.
  if (tool == &kTupletTool) GroupStaffBarBeats(column, slot, row);
  return FinishArcPlacement(*tool, slur && slot == headSlot);
}

void FlipArcDirection(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::string& text = ScoreGrid.Get(column, slot, row).CellText;
  ArcShape item;
  // A cell holding both a head and a tail turns its tail.
  const char* found = LastArcTag(text, item);
  if (found == nullptr) return;
  OpenUndoStep();
  ScoreCell& cell = EditCell(column, slot, row);
  cell.CellText = SetArcItem(cell.CellText, found, item.Pair, item.Direction, -item.A1, item.L1, -item.A2, item.L2);
  Settings[si::ScoreModified] = 1;
}

}  // namespace lor
