// The score: a grid of cells indexed (column, slot, row).
//
// Columns run FirstColumn - 2 .. ColumnCount + 2, slots -4 .. 57, rows
// -15 .. LastRow + 16 (row = system * VoiceCount + voice). Storage is kept
// per (slot, row) line of columns and made on the first write into that
// line, so the mostly empty slots of a long score cost nothing; reads of a
// line never written see empty cells. Lines a grid gives up go to a shared
// pool and serve the next grid of the same width, so loading a score again
// does not allocate anew. Each line remembers which of its columns were
// handed out for writing since it was taken or cleared: only those are
// ever read, and a column's cells are emptied when it is first handed out,
// since a staff score's lines hold a few notes each and emptying lines
// ahead of use cost much of an import's time in cache misses.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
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
    // A column never handed out for writing is empty: its cell is not read,
    // which in the sparse lines of a staff score would miss the cache.
    const OwnedLine& line = rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo];
    const int at = column - colLo_;
    return (line.written >> (at >> writtenShift_) & 1) != 0 ? line.cells[at] : kEmptyCell;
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

  // Calls visit(slot, cells, written) for each stored line of the row from
  // slot first to last, in rising order of slot; `written` holds the line's
  // ColumnBit of every column handed out for writing, so a column whose bit
  // is clear is empty in that line, and its cell must not be read (it may
  // hold what an earlier use of the line left).
  template <typename Visit>
  void ForEachStoredLine(int row, int first, int last, Visit visit) const {
    if (row < kRowLo || row > RowHi()) return;
    if (first < kSlotLo) first = kSlotLo;
    if (last > kSlotHi) last = kSlotHi;
    if (first > last) return;
    const RowLines& lines = rows_[static_cast<std::size_t>(row - kRowLo)];
    // Only the row's stored lines are read: a row of a staff score holds a
    // few of its 62, and reading every entry missed the cache on each.
    std::uint64_t stored = lines.stored >> (first - kSlotLo);
    if (last - first < 63) stored &= (std::uint64_t{2} << (last - first)) - 1;
    for (; stored; stored &= stored - 1) {
      const int s = first + std::countr_zero(stored);
      const OwnedLine& line = lines[s - kSlotLo];
      visit(s, line.cells.get(), line.written);
    }
  }
  // The bit of a column, inside the grid, in the `written` of a line. A
  // scan that tests it reads only the row's small table of lines instead of
  // missing the cache on a cell that is empty.
  std::uint64_t ColumnBit(int column) const { return std::uint64_t{1} << ((column - colLo_) >> writtenShift_); }
  // Columns column - ColLo() >> ColumnBitShift() share a bit.
  int ColumnBitShift() const { return writtenShift_; }

  // Asks for the written cells of the row's stored lines first..last to be
  // brought into the cache, and for the table of lines of row `nextRow`:
  // a scan of rows calls it a row or two ahead, so that it does not wait
  // for memory on lines that hold a few notes each.
  void PrefetchRow(int row, int first, int last, int nextRow) const {
    if (nextRow >= kRowLo && nextRow <= RowHi()) {
      const char* table = reinterpret_cast<const char*>(&rows_[static_cast<std::size_t>(nextRow - kRowLo)]);
      for (std::size_t b = 0; b < sizeof(RowLines); b += 64) __builtin_prefetch(table + b);
    }
    ForEachStoredLine(row, first, last, [this](int, const ScoreCell* cells, std::uint64_t written) {
      for (; written; written &= written - 1) __builtin_prefetch(cells + (std::countr_zero(written) << writtenShift_));
    });
  }

  // Empties every cell of a row (all fields, texts included).
  void ClearRow(int row);

 private:
  using Line = std::unique_ptr<ScoreCell[]>;
  // A line's cells and the columns At handed out since the line was taken
  // or cleared: bit b stands for columns b << writtenShift_ up to the next
  // bit's. Every cell outside them reads as empty.
  struct OwnedLine {
    Line cells;
    std::uint64_t written = 0;
  };
  // The lines of a row, with bit slot - kSlotLo of `stored` set for each
  // line that has cells.
  struct RowLines {
    std::uint64_t stored = 0;
    std::array<OwnedLine, kSlots> lines;
    OwnedLine& operator[](int index) { return lines[static_cast<std::size_t>(index)]; }
    const OwnedLine& operator[](int index) const { return lines[static_cast<std::size_t>(index)]; }
  };
  static_assert(kSlots <= 64, "a row's stored lines fit one word");

  static inline const ScoreCell kEmptyCell{};

  [[noreturn]] static void ThrowOutOfRange();
  void CheckRange(int column, int slot, int row) const;
  Line NewLine() const;
  std::pair<int, int> BitColumns(int bit) const;
  void ReleaseRows(std::size_t fromRow);

  int colLo_ = 0;
  int cols_ = 0;
  int writtenShift_ = 0;  // so that every column's bit fits the 64 of `written`
  std::vector<RowLines> rows_;
};

// The program-wide score.
inline CellGrid ScoreGrid;

}  // namespace lor
