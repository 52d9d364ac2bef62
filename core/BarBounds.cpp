#include "core/BarBounds.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/StoredSlots.h"

namespace lor {

namespace {

constexpr int kSearchSpan = 35;

// What the bar searches read of a row, found once a search: its occupancy
// line and its stored lines from the first music slot to the bar-line slot.
// A search passes up to 36 columns, and every other slot of them is empty.
class BarSearchRow {
 public:
  explicit BarSearchRow(int row)
      : lines_(row, kSlotBarLine), colLo_(ScoreGrid.ColLo()), colHi_(ScoreGrid.ColHi()) {
    ScoreGrid.ForEachStoredLine(row, kSlotOccupancy, kSlotOccupancy, [this](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      occupancy_ = cells;
      occupancyWritten_ = written;
    });
  }

  // The column is the row's first or holds a symbol.
  bool Examined(int column) const {
    if (column == FirstColumn) return true;
    return column >= colLo_ && column <= colHi_ && (occupancyWritten_ & ScoreGrid.ColumnBit(column)) != 0 &&
           occupancy_[column - colLo_].SymbolCode != 0;
  }

  bool HoldsBarCode(int column) const {
    if (column < colLo_ || column > colHi_) return false;
    for (const StoredLine& line : lines_)
      if (line.MayHold(column) && EndsBar(line.cells[column - colLo_].SymbolCode)) return true;
    return false;
  }

 private:
  StoredMusicSlots lines_;
  CellGrid::LineCells occupancy_;
  std::uint64_t occupancyWritten_ = 0;  // the occupancy line's written columns
  int colLo_;
  int colHi_;
};

}  // namespace

int FindBarStart(int column, int, int row) {
  const BarSearchRow bar(row);
  for (int i = column; i >= column - kSearchSpan; --i) {
    if (i < FirstColumn) return FirstNoteColumn;
    if (i > ColumnCount) return column;
    if (bar.Examined(i) && (i == FirstColumn || bar.HoldsBarCode(i))) return i;
  }
  return column;
}

int FindBarEnd(int column, int, int row) {
  const BarSearchRow bar(row);
  for (int i = column; i <= column + kSearchSpan; ++i) {
    if (i > ColumnCount) return ColumnCount;
    if (i < FirstColumn) return column;
    if (bar.Examined(i) && (i == ColumnCount || bar.HoldsBarCode(i))) return i;
  }
  return column;
}

}  // namespace lor
