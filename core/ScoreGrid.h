// The score: a grid of cells indexed (column, slot, row).
//
// Columns run FirstColumn - 2 .. ColumnCount + 2, slots -4 .. 57, rows
// -15 .. LastRow + 16 (row = system * VoiceCount + voice). Storage is kept
// per (slot, row) line of columns and made on the first write into that
// line, so the mostly empty slots of a long score cost nothing; reads of a
// line never written see empty cells. Lines a grid gives up go to a shared
// pool and serve the next grid of the same width, so loading a score again
// does not allocate anew. Each line remembers which of its columns were
// handed out for writing; only those are emptied when the line is cleared
// or reused, since a staff score's lines hold a few notes each and emptying
// whole lines cost most of an import's time in cache misses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ScoreCell.h"

namespace lor {

class CellGrid {
 public:
  static constexpr int kSlotLo = -4;
  static constexpr int kSlotHi = 57;
  static constexpr int kSlots = kSlotHi - kSlotLo + 1;
  static constexpr int kRowLo = -15;
  static constexpr int kGrowthRows = 16;  // the grid grows this many rows at a time

  CellGrid() = default;
  ~CellGrid();
  CellGrid(const CellGrid& other);
  CellGrid& operator=(const CellGrid& other);
  CellGrid(CellGrid&& other) noexcept;
  CellGrid& operator=(CellGrid&& other) noexcept;

  // Makes an empty grid: columns colLo..colHi, slots -4..57, rows
  // -15..rowHi. Every field 0, every text empty.
  void Create(int colLo, int colHi, int rowHi);

  // Changes the last row, keeping every field of the rows that stay.
  void ResizeRows(int rowHi);

  int ColLo() const { return colLo_; }
  int ColHi() const { return colLo_ + cols_ - 1; }
  int SlotLo() const { return kSlotLo; }
  int SlotHi() const { return kSlotHi; }
  int RowLo() const { return kRowLo; }
  int RowHi() const { return kRowLo + static_cast<int>(rows_.size()) - 1; }

  bool InRange(int column, int slot, int row) const {
    return column >= colLo_ && column < colLo_ + cols_ && slot >= kSlotLo && slot <= kSlotHi &&
           row >= kRowLo && row <= RowHi();
  }

  // Writable cell; throws std::out_of_range outside the grid.
  ScoreCell& At(int column, int slot, int row);
  // Read-only cell; never allocates; throws std::out_of_range outside.
  // Inline: the bar checks and the page redraw read cells by the million.
  const ScoreCell& Get(int column, int slot, int row) const {
    if (!InRange(column, slot, row)) ThrowOutOfRange();
    const Line& line = rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo].cells;
    return line ? line[column - colLo_] : kEmptyCell;
  }

  ScoreCell& operator()(int column, int slot, int row) { return At(column, slot, row); }
  const ScoreCell& operator()(int column, int slot, int row) const { return Get(column, slot, row); }

  // False when no cell of the (slot, row) line was ever handed out for
  // writing, so every cell of it is empty. Lets whole-score scans skip lines.
  // Inline: whole-score scans ask it for every slot of every column.
  bool LineStored(int slot, int row) const {
    if (slot < kSlotLo || slot > kSlotHi || row < kRowLo || row > RowHi()) return false;
    return static_cast<bool>(rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo].cells);
  }

  // The cells of a stored (slot, row) line, the cell of a column at
  // column - ColLo(); null for a line never stored. For scans that read a
  // few lines across many columns without the checks of Get.
  const ScoreCell* LineCells(int slot, int row) const {
    if (!LineStored(slot, row)) return nullptr;
    return rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo].cells.get();
  }
  // Calls visit(slot, cells, written) for each stored line of the row from
  // slot first to last, in rising order of slot; `written` holds the line's
  // ColumnBit of every column handed out for writing, so a column whose bit
  // is clear is empty in that line.
  template <typename Visit>
  void ForEachStoredLine(int row, int first, int last, Visit visit) const {
    if (row < kRowLo || row > RowHi()) return;
    const RowLines& lines = rows_[static_cast<std::size_t>(row - kRowLo)];
    for (int s = first < kSlotLo ? kSlotLo : first; s <= last && s <= kSlotHi; ++s) {
      const OwnedLine& line = lines[static_cast<std::size_t>(s - kSlotLo)];
      if (line.cells) visit(s, line.cells.get(), line.written);
    }
  }
  // The bit of a column, inside the grid, in the `written` of a line. A
  // scan that tests it reads only the row's small table of lines instead of
  // missing the cache on a cell that is empty.
  std::uint64_t ColumnBit(int column) const { return std::uint64_t{1} << ((column - colLo_) >> writtenShift_); }

  // Empties every cell of a row (all fields, texts included).
  void ClearRow(int row);

 private:
  using Line = std::unique_ptr<ScoreCell[]>;
  // A line's cells and the columns At handed out since it was last empty:
  // bit b stands for columns b << writtenShift_ up to the next bit's. Every
  // cell outside them is empty.
  struct OwnedLine {
    Line cells;
    std::uint64_t written = 0;
  };
  using RowLines = std::array<OwnedLine, kSlots>;

  static inline const ScoreCell kEmptyCell{};

  [[noreturn]] static void ThrowOutOfRange();
  void CheckRange(int column, int slot, int row) const;
  Line NewLine() const;
  void EmptyWritten(ScoreCell* cells, std::uint64_t written) const;
  void PrefetchWritten(const ScoreCell* cells, std::uint64_t written) const;
  void ReleaseRows(std::size_t fromRow);

  int colLo_ = 0;
  int cols_ = 0;
  int writtenShift_ = 0;  // so that every column's bit fits the 64 of `written`
  std::vector<RowLines> rows_;
};

// The program-wide score.
inline CellGrid ScoreGrid;

}  // namespace lor
