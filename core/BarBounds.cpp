#include "core/BarBounds.h"

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"

namespace lor {

namespace {

constexpr int kSearchSpan = 35;

// The bar searches call this for every column they pass: lines the row
// never stored are skipped without reading a cell.
bool HoldsBarCode(int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotBarLine, row)) return false;
  for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s)
    if (ScoreGrid.LineStored(s, row) && EndsBar(ScoreGrid.Get(column, s, row).SymbolCode)) return true;
  return false;
}

bool Examined(int column, int row) { return column == FirstColumn || OccupancyOf(column, row) != 0; }

}  // namespace

int FindBarStart(int column, int, int row) {
  for (int i = column; i >= column - kSearchSpan; --i) {
    if (i < FirstColumn) return FirstNoteColumn;
    if (i > ColumnCount) return column;
    if (Examined(i, row) && (i == FirstColumn || HoldsBarCode(i, row))) return i;
  }
  return column;
}

int FindBarEnd(int column, int, int row) {
  for (int i = column; i <= column + kSearchSpan; ++i) {
    if (i > ColumnCount) return ColumnCount;
    if (i < FirstColumn) return column;
    if (Examined(i, row) && (i == ColumnCount || HoldsBarCode(i, row))) return i;
  }
  return column;
}

}  // namespace lor
