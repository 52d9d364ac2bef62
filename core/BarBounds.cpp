#include "core/BarBounds.h"

#include <bitset>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/StoredSlots.h"

namespace lor {

namespace {

constexpr int kSearchSpan = 35;

// What the bar searches from a column read of its row, found once: the
// occupancy line, and which columns within reach hold a bar code in a music
// slot or the bar-line slot. Only the written cells within reach are read:
// a search passes up to 36 columns, and most slots of them are empty.
class BarSearchRow {
 public:
  BarSearchRow(int row, int column) : colLo_(ScoreGrid.ColLo()), colHi_(ScoreGrid.ColHi()), from_(column - kSearchSpan) {
    ScoreGrid.ForEachStoredLine(row, kSlotOccupancy, kSlotOccupancy, [this](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      occupancy_ = cells;
      occupancyWritten_ = written;
    });
    const ColumnSpan reach(from_, column + kSearchSpan);
    ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotBarLine, [&](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      reach.ForEachWritten(written, [&](int c) {
        if (EndsBar(cells[c - colLo_].SymbolCode)) barAt_.set(static_cast<std::size_t>(c - from_));
      });
    });
  }

  // The column is the row's first or holds a symbol.
  bool Examined(int column) const {
    if (column == FirstColumn) return true;
    return column >= colLo_ && column <= colHi_ && (occupancyWritten_ & ScoreGrid.ColumnBit(column)) != 0 &&
           occupancy_[column - colLo_].SymbolCode != 0;
  }

  // For columns within reach of the search's column.
  bool HoldsBarCode(int column) const {
    const int at = column - from_;
    return at >= 0 && at < static_cast<int>(barAt_.size()) && barAt_[static_cast<std::size_t>(at)];
  }

 private:
  CellGrid::LineCells occupancy_;
  std::uint64_t occupancyWritten_ = 0;  // the occupancy line's written columns
  int colLo_;
  int colHi_;
  int from_;  // the first column within reach
  std::bitset<2 * kSearchSpan + 1> barAt_;
};

int SearchBarStart(const BarSearchRow& bar, int column) {
  for (int i = column; i >= column - kSearchSpan; --i) {
    if (i < FirstColumn) return FirstNoteColumn;
    if (i > ColumnCount) return column;
    if ((i == FirstColumn || bar.HoldsBarCode(i)) && bar.Examined(i)) return i;
  }
  return column;
}

int SearchBarEnd(const BarSearchRow& bar, int column) {
  for (int i = column; i <= column + kSearchSpan; ++i) {
    if (i > ColumnCount) return ColumnCount;
    if (i < FirstColumn) return column;
    if ((i == ColumnCount || bar.HoldsBarCode(i)) && bar.Examined(i)) return i;
  }
  return column;
}

// The innermost RememberedBar alive on this thread.
thread_local const RememberedBar* remembered = nullptr;

}  // namespace

int FindBarStart(int column, int, int row) {
  if (remembered && remembered->Holds(column, row)) return remembered->Start();
  return SearchBarStart(BarSearchRow(row, column), column);
}

int FindBarEnd(int column, int, int row) {
  if (remembered && remembered->Holds(column, row)) return remembered->End();
  return SearchBarEnd(BarSearchRow(row, column), column);
}

RememberedBar::RememberedBar(int column, int row) : column_(column), row_(row), outer_(remembered) {
  const BarSearchRow bar(row, column);
  start_ = SearchBarStart(bar, column);
  end_ = SearchBarEnd(bar, column);
  remembered = this;
}

RememberedBar::~RememberedBar() { remembered = outer_; }

}  // namespace lor
