#include "mainwin/mouse/ScoreMouseEdits.h"

#include <optional>

#include "core/BlockMarks.h"
#include "core/CellOps.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/StaffNoteMove.h"
#include "edit/UndoCommands.h"
#include "mainwin/mouse/MouseState.h"
#include "mainwin/mouse/ScorePointer.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

bool IsChordSlot(int slot) { return slot == -1 || slot == 5 || slot == 11 || slot == 17 || slot == 23; }

bool InsideColumns(int column) { return column >= FirstColumn && column <= ColumnCount; }

// Records and changes the column's occupancy count.
void ChangeOccupancy(int column, int row, int by) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return;
  SaveUndoCell(column, kSlotOccupancy, row);
  ScoreCell& count = ScoreGrid.At(column, kSlotOccupancy, row);
  const int next = count.SymbolCode + by;
  count.SymbolCode = static_cast<std::int16_t>(next < 0 ? 0 : next);
}

void ClearRecorded(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  SaveUndoCell(column, slot, row);
  ClearCell(column, slot, row);
}

}  // namespace

void EraseCellAtPlacementPoint() {
  const double x = PlacementPoint.x, y = PlacementPoint.y;
  const std::optional<CellUnderPoint> cell = CellAtPoint(x, y);
  if (!cell) return;
  const int c = cell->column, s = cell->slot, r = cell->row;
  const int line = static_cast<int>((y - ScoreTop - WorkPointerRowOffset + 30) / 60);
  if (s < -3 || s > 44) return;
  if (!InsideColumns(c) || line < 19 || line > 107 || !ScoreGrid.InRange(c, s, r)) {
    RedrawPage(0);
    return;
  }
  // The erase joins the step its first click opened, so one undo takes
  // back both; after a click that opened none it is a step of its own.
  if (ClickStepSerial == 0 || ClickStepSerial != UndoStepSerial()) BeginUndoStep();
  if (ScoreGrid.Get(c, s, r).SymbolCode != 0) {
    if (ScoreGrid.Get(c, s, r).SymbolCode == kCodeKeySignature) KeyOffset[1] = 0;
    ChangeOccupancy(c, r, -1);
  }
  SaveUndoCell(c, s, r);
  if (Settings.Int(si::UndoOnDelete) == 1) {
    Undo();
    Settings[si::UndoOnDelete] = 0;
  }
  ClearCell(c, s, r);
  // The octave mark above and the cell below go with a chord note; they
  // are recorded too, so that undo gives them back.
  if (IsChordSlot(s)) {
    ClearRecorded(c, s - 1, r);
    ClearRecorded(c, s + 1, r);
  }
  // A click that wrote a note and the double click that erased it again
  // leave nothing to undo.
  DropCurrentStepIfUnchanged();
  RedrawPage(0);
  Settings[si::ScoreModified] = 1;
  if (Settings.Int(si::BlockMarked) == 1) {
    Settings[si::BlockMarked] = 0;
    RedrawPage(0);
    ClearBlockMarks();
  }
}

bool DropDraggedSymbol(double x, double y) {
  const std::optional<CellUnderPoint> cell = CellAtPoint(x, y);
  if (!cell) return false;
  const DragCell from = DragSource;
  if (!ScoreGrid.InRange(from.column, from.slot, from.row)) return false;
  const ScoreCell& source = ScoreGrid.Get(from.column, from.slot, from.row);
  if (source.SymbolCode == 0) return false;
  const int c = cell->column, r = cell->row;
  int s = cell->slot;
  if (IsStaffLine(r) == 0 && IsNoteOrRestType(source.SymbolCode)) s = SnapToNoteSlot(s);
  if (from.slot == kSlotBarLine) s = kSlotBarLine;
  if (c == from.column && s == from.slot && r == from.row) return false;
  if (!InsideColumns(c) || !ScoreGrid.InRange(c, s, r)) return false;
  BeginUndoStep();
  const bool targetWasEmpty = ScoreGrid.Get(c, s, r).SymbolCode == 0;
  SaveUndoCell(c, s, r);
  CopyCell(c, s, r, from.column, from.slot, from.row);
  ClearRecorded(from.column, from.slot, from.row);
  // The counts follow the symbol: one more where it lands (unless it
  // replaced one), one fewer where it left.
  if (targetWasEmpty) ChangeOccupancy(c, r, 1);
  ChangeOccupancy(from.column, from.row, -1);
  Settings[si::ScoreModified] = 1;
  RedrawPage(0);
  return true;
}

bool DropHeldNote(const NoteDragState& drag, double x, double y) {
  if (!drag.held || !drag.moved) return false;
  const std::optional<CellUnderPoint> cell = CellAtPoint(x, y);
  const bool sameRow = cell && cell->row == drag.row;
  if (!(sameRow && cell->slot != drag.slot) && !drag.valueAsked) return false;
  if (sameRow) {
    const std::optional<int> value = drag.valueAsked ? std::optional<int>(CurrentValueCode) : std::nullopt;
    MoveStaffNote(drag.column, drag.slot, cell->slot, drag.row, value);
  }
  return true;
}

}  // namespace lor
