// Lornum's two-click placement of ties, slurs and tuplets on staff rows,
// and the flip of an arc's direction.
#include "marks/ArcPlacement.h"

#include <string>

#include "core/Helpers.h"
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
#include "platform/Dialogs.h"

namespace lor {

namespace {

void MarkCode(ScoreCell& cell, std::int16_t code) {
  if (cell.SymbolCode != kCodeStaffNote) cell.SymbolCode = code;
}

void SetSameSystemBit(ScoreCell& cell, bool sameSystem) {
  if (sameSystem)
    cell.ArcFlags = static_cast<std::uint8_t>(cell.ArcFlags | 1);
  else
    cell.ArcFlags = static_cast<std::uint8_t>(cell.ArcFlags & ~1);
}

}  // namespace

std::int16_t PlaceArcStart(int column, int slot, int row) {
  const ArcTool* tool = ArcToolInMode(2);
  if (tool == nullptr) return 0;
  const std::int32_t pair = TakeArcPairNumber();
  if (pair == 0) return 0;
  // The head item joins what the note holds: the tail of a tie into it
  // stays, so a tone may be tied on over several notes.
  ScoreCell& cell = EditCell(column, slot, row);
  MarkCode(cell, 30);
  cell.CellText = SetArcItem(cell.CellText, tool->head, pair, "", 0, 0, 0, 0);
  MoveArcModes(2, 1);
  Settings[si::ArcStartColumn] = static_cast<float>(column);
  Settings[si::ArcStartRow] = static_cast<float>(row);
  Settings[si::ArcStartSlot] = static_cast<float>(slot);
  return -1;
}

std::int16_t PlaceArcEnd(int column, int slot, int row) {
  const ArcTool* kind = ArcToolInMode(1);
  if (kind == nullptr) return 0;
  const std::int32_t vc = VoicesPerSystem();
  const int headColumn = Settings.Int(si::ArcStartColumn);
  const int headRow = Settings.Int(si::ArcStartRow);
  const int headSlot = Settings.Int(si::ArcStartSlot);
  const bool sameVoice = headRow % vc == row % vc;
  const bool sameSystem = headRow / vc == row / vc;
  if (!sameVoice && !sameSystem) {
    MsgBox(MsgArcEndsApart, vbOKOnly);
    MoveArcModes(1, 2);
    if (ScoreGrid.InRange(headColumn, headSlot, headRow)) {
      ScoreCell& head = EditCell(headColumn, headSlot, headRow);
      head.CellText = RemoveArcItem(head.CellText, kind->head, ArcPairCounter);
    }
    return 0;
  }
  const bool headFirst = headRow < row || (headRow == row && headColumn < column);
  const bool slurring = kind == &kSlurTool;
  if (slurring && headColumn != column) ShapeSlurInEditor(column, slot, row, headColumn, headSlot, headRow, headFirst);
  if (IsStaffLine(row) == 0) return 0;
  if (!ScoreGrid.InRange(headColumn, headSlot, headRow)) return 0;

  // Both ends are recorded before they change, so one undo takes the
  // whole arc away.
  ScoreCell& clicked = EditCell(column, slot, row);
  ScoreCell& head = EditCell(headColumn, headSlot, headRow);
  SetSameSystemBit(clicked, sameSystem);
  SetSameSystemBit(head, sameSystem);
  const ArcEditorState& e = ArcEditor;
  const std::int32_t pair = ArcPairCounter;
  // Each end's item joins the other items of its note.
  if (headFirst) {
    MarkCode(clicked, 31);
    clicked.CellText = SetArcItem(clicked.CellText, kind->tail, pair, "", e.A1, e.L1, e.A2, e.L2);
  } else {
    MarkCode(clicked, 30);
    clicked.CellText = SetArcItem(clicked.CellText, kind->head, pair, "", e.A1, e.L1, e.A2, e.L2);
    MarkCode(head, 31);
    head.CellText =
        SetArcItem(RemoveArcItem(head.CellText, kind->head, pair), kind->tail, pair, "", e.A1, e.L1, e.A2, e.L2);
  }
  // The tuplet's notes are beamed in its time, as one group where it fills a beat.
  if (kind == &kTupletTool) GroupStaffBarBeats(column, slot, row);
  return FinishArcPlacement(*kind, slurring && slot == headSlot);
}

void FlipArcDirection(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::string& text = ScoreGrid.Get(column, slot, row).CellText;
  ArcShape shape;
  const char* found = LastArcTag(text, shape);
  if (!found) return;
  const std::string tag = found;
  std::string d = shape.Direction;
  if (tag == kTieHead || tag == kTieTail) {
    if (d == "X" || (d == "U" && slot >= 23))
      d = "S";
    else if (d == "S" || (d == "U" && slot < 23))
      d = "X";
  }
  OpenUndoStep();
  EditCell(column, slot, row).CellText = FormatArcTag(tag, shape.Pair, d, -shape.A1, shape.L1, -shape.A2, shape.L2);
  Settings[si::ScoreModified] = 1;
}

}  // namespace lor
