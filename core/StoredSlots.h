// The music slots of a row whose lines of cells were ever written. Every
// other slot of the row is empty in every column, so a scan of a row's
// notes that reads only these lines finds the same notes with less work.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"

namespace lor {

// One stored line: its slot, its cells and the columns written into it.
struct StoredLine {
  int slot;
  CellGrid::LineCells cells;
  std::uint64_t written;

  // The cell of a column the caller knows to lie inside the grid.
  const ScoreCell& operator[](int column) const { return cells[column - ScoreGrid.ColLo()]; }
  // False when the cell of the column is surely empty; a scan asks this
  // first so that it reads only the cells of lines written there.
  bool MayHold(int column) const { return (written & ScoreGrid.ColumnBit(column)) != 0; }
};

// Columns first..last within the grid and their bits in a line's
// `written`, found once for a scan of the written cells of many lines.
class ColumnSpan {
 public:
  ColumnSpan(int first, int last)
      : first_(std::max(first, ScoreGrid.ColLo())),
        last_(std::min(last, ScoreGrid.ColHi())),
        bits_(ScoreGrid.ColumnBits(first, last)) {}

  std::uint64_t Bits() const { return bits_; }

  // Calls visit(column) for each column of the span that was handed out
  // for writing in a line with these written columns, in rising order: a
  // scan of a few notes reads only the cells that can hold them.
  template <typename Visit>
  void ForEachWritten(std::uint64_t written, Visit visit) const {
    written &= bits_;
    if (written == 0) return;
    const int colLo = ScoreGrid.ColLo();
    const int shift = ScoreGrid.ColumnBitShift();
    for (; written; written &= written - 1) {
      const int bit = std::countr_zero(written);
      const int to = std::min(last_, colLo + ((bit + 1) << shift) - 1);
      for (int column = std::max(first_, colLo + (bit << shift)); column <= to; ++column) visit(column);
    }
  }

 private:
  int first_;
  int last_;
  std::uint64_t bits_;
};

class StoredMusicSlots {
 public:
  StoredMusicSlots() = default;
  // Lines in rising order of slot: the top of the staff first. A search for
  // bar codes reads on to the bar-line slot.
  explicit StoredMusicSlots(int row, int lastSlot = kSlotLastMusic) {
    ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, lastSlot, [this](int slot, const CellGrid::LineCells& cells, std::uint64_t written) {
      lines_[static_cast<std::size_t>(count_++)] = {slot, cells, written};
    });
  }
  // Only the music lines written in the span's columns: a scan of a beat
  // or a bar reads a few of the row's lines.
  StoredMusicSlots(int row, const ColumnSpan& span) {
    const std::uint64_t bits = span.Bits();
    ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic, [&](int slot, const CellGrid::LineCells& cells, std::uint64_t written) {
      if (written & bits) lines_[static_cast<std::size_t>(count_++)] = {slot, cells, written};
    });
  }

  const StoredLine* begin() const { return lines_.data(); }
  const StoredLine* end() const { return lines_.data() + count_; }
  bool empty() const { return count_ == 0; }

 private:
  // Only the first count_ are set: the list is made thousands of times in
  // an import, and clearing all of it each time would cost more than
  // finding the lines.
  std::array<StoredLine, kSlotBarLine - kSlotFirstMusic + 1> lines_;
  int count_ = 0;
};

// Calls visit(column) for each column first..last of the row, within the
// grid, whose occupancy count is above 0: the only columns that can hold a
// note or a bar line.
template <typename Visit>
void ForEachOccupiedColumn(int row, int first, int last, Visit visit) {
  // Only the columns ever written in the occupancy line are read: the
  // others are empty, and reading them missed the cache on every one.
  ScoreGrid.ForEachStoredLine(row, kSlotOccupancy, kSlotOccupancy, [&](int, const CellGrid::LineCells& occupancy, std::uint64_t written) {
    const int colLo = ScoreGrid.ColLo();
    ColumnSpan(first, last).ForEachWritten(written, [&](int column) {
      if (occupancy[column - colLo].SymbolCode != 0) visit(column);
    });
  });
}

}  // namespace lor
