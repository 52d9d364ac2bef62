/*
 * Works out the line and system arithmetic of the column shifts from Settings and moves or drops
 * single columns. The movers record each cell before changing it, so the caller's undo step must
 * already be open.
 */
#include "core/EditCopyTerms.h"

#include <algorithm>

#include "core/CellOps.h"
#include "core/EditCopy.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/Undo.h"

namespace lor::editcopy {

int Voices() { return VoicesPerSystem(); }

int LastRowNow() { return Settings.Int(si::LastRow); }

int WrapColumn() { return Settings.Int(si::CopyStart) >= FirstNoteColumn ? FirstNoteColumn : FirstColumn; }

// The result serves as a divisor, hence at least 1.
int LineLength(int wrapColumn) { return std::max(1, ColumnCount - wrapColumn); }

int SystemStart(int row) { return row - row % Voices(); }

// The range test comes first, so a trial place outside the grid counts as unused.
bool UsedColumn(int column, int row) {
  return ScoreGrid.InRange(column, kSlotOccupancy, row) && ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode != 0;
}

bool BarColumn(int column, int row) {
  return ScoreGrid.InRange(column, kSlotBarLine, row) && ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0;
}

int ShiftCount() {
  const float count = Settings[si::InsertDeleteCount];
  // The result equals ColumnCount - FirstNoteColumn, the LineLength of a line that wraps at the
  // first note column.
  if (count == static_cast<float>(ColumnCount - FirstColumn) && Settings.Int(si::CopyStart) >= FirstNoteColumn)
    return RoundHalfEven(count) - (FirstNoteColumn - FirstColumn);
  return RoundHalfEven(count);
}

bool HoldsSymbols(int column, int row) {
  for (int s = BlockClipboardArray::kSlotLo; s <= BlockClipboardArray::kSlotHi; ++s)
    if (s != kSlotOccupancy && s != kSlotBlockMark && ScoreGrid.Get(column, s, row).SymbolCode != 0) return true;
  return false;
}

// Source and target must differ, as the source is cleared last. Target slots for which the source
// has no symbol keep what they hold.
void MoveColumnCells(int column, int row, int toColumn, int toRow) {
  if (!ScoreGrid.InRange(toColumn, 0, toRow)) {
    DropColumnCells(column, row);
    return;
  }
  // The range takes in the occupancy slot, so the column's count travels with its symbols.
  for (int s = BlockClipboardArray::kSlotLo; s <= BlockClipboardArray::kSlotHi; ++s) {
    const ScoreCell& from = ScoreGrid.Get(column, s, row);
    if (from.SymbolCode == 0) continue;
    // A copy taken before the target is written, so the write does not depend on the grid
    // reference.
    const ClipCell moving = ToClipCell(from);
    SaveUndoCell(toColumn, s, toRow);
    WriteClipCell(moving, ScoreGrid.At(toColumn, s, toRow));
    SaveUndoCell(column, s, row);
    ClearCell(column, s, row);
  }
}

void DropColumnCells(int column, int row) {
  for (int s = BlockClipboardArray::kSlotLo; s <= BlockClipboardArray::kSlotHi; ++s) {
    if (ScoreGrid.Get(column, s, row).SymbolCode == 0) continue;
    SaveUndoCell(column, s, row);
    ClearCell(column, s, row);
  }
}

}  // namespace lor::editcopy
