// The score: a grid of cells indexed (column, slot, row).
//
// Columns run FirstColumn - 2 .. ColumnCount + 2, slots -4 .. 57, rows
// -15 .. LastRow + 16 (row = system * VoiceCount + voice). Cells are kept
// per (slot, row) line in groups of neighbouring columns, made on the first
// write into the group (see GridStorage), so the mostly empty slots of a
// long score cost nothing. Each line remembers which of its columns were
// handed out for writing since it was made or cleared: only those are ever
// read, every other cell reads as empty, and a column's cells are emptied
// when it is first handed out.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/GridStorage.h"
#include "core/ScoreCell.h"

namespace lor {

class CellGrid {
 public:
  static constexpr int kSlotLo = -4;
  static constexpr int kSlotHi = 57;
  static constexpr int kSlots = kSlotHi - kSlotLo + 1;
  static constexpr int kRowLo = -15;
  static constexpr int kGrowthRows = 16;  // the grid grows this many rows at a time
  // Columns share a written bit 1 << shift at a time, and a group of cells
  // the columns of kBitsPerGroup bits.
  static constexpr int kMaxShift = 10;
  static constexpr int kGroupBitsShift = 1;
  static_assert(LineTable::kBitsPerGroup == 1 << kGroupBitsShift);
  static_assert((LineTable::kBitsPerGroup << kMaxShift) <= GridStorage::kBlockCells);

  CellGrid() = default;
  ~CellGrid();
  CellGrid(const CellGrid& other);
  CellGrid& operator=(const CellGrid& other);
  CellGrid(CellGrid&& other) noexcept;
  CellGrid& operator=(CellGrid&& other) noexcept;

  // Makes an empty grid: columns colLo..colHi, slots -4..57, rows
  // -15..rowHi. Every field 0, every text empty. At most 64 << kMaxShift
  // columns.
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
  // Counts the times the grid was handed out for writing or remade: while
  // it stands still, no cell changed. What is worked out from the whole
  // score (a print preview's page breaks) is kept that long.
  std::uint64_t Changes() const { return changes_; }
  // Read-only cell; never allocates; throws std::out_of_range outside.
  // Inline: the bar checks and the page redraw read cells by the million.
  const ScoreCell& Get(int column, int slot, int row) const {
    if (!InRange(column, slot, row)) ThrowOutOfRange();
    // A column never handed out for writing is empty: its cell is not read,
    // which in the sparse lines of a staff score would miss the cache.
    const OwnedLine& line = rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo];
    const int at = column - colLo_;
    return (line.written >> (at >> writtenShift_) & 1) != 0 ? LineCells(line.table, writtenShift_)[at] : kEmptyCell;
  }

  ScoreCell& operator()(int column, int slot, int row) { return At(column, slot, row); }
  const ScoreCell& operator()(int column, int slot, int row) const { return Get(column, slot, row); }

  // False when no cell of the (slot, row) line was ever handed out for
  // writing, so every cell of it is empty. Lets whole-score scans skip lines.
  // Inline: whole-score scans ask it for every slot of every column.
  bool LineStored(int slot, int row) const {
    if (slot < kSlotLo || slot > kSlotHi || row < kRowLo || row > RowHi()) return false;
    return rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo].table != nullptr;
  }

  // The cells of a stored line, by column - ColLo().
  class LineCells {
   public:
    LineCells() = default;
    LineCells(const LineTable* table, int shift) : table_(table), groupShift_(shift + kGroupBitsShift) {}
    // The first cell of written bit `bit`.
    const ScoreCell& OfBit(int bit) const { return (*this)[bit << (groupShift_ - kGroupBitsShift)]; }
    const ScoreCell& operator[](int at) const {
      return table_->groups[static_cast<std::size_t>(at >> groupShift_)][at & ((1 << groupShift_) - 1)];
    }

   private:
    const LineTable* table_ = nullptr;
    int groupShift_ = kGroupBitsShift;  // a group's columns are 1 << groupShift_
  };

  // Calls visit(slot, cells, written) for each stored line of the row from
  // slot first to last, in rising order of slot; `cells` is a LineCells,
  // and `written` holds the line's ColumnBit of every column handed out for
  // writing, so a column whose bit is clear is empty in that line, and its
  // cell must not be read (it may not exist, or hold what an earlier use
  // left).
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
      visit(s, LineCells(line.table, writtenShift_), line.written);
    }
  }
  // The bit of a column, inside the grid, in the `written` of a line. A
  // scan that tests it reads only the row's small table of lines instead of
  // missing the cache on a cell that is empty.
  std::uint64_t ColumnBit(int column) const { return std::uint64_t{1} << ((column - colLo_) >> writtenShift_); }
  // The bits of columns first..last, those outside the grid left out.
  std::uint64_t ColumnBits(int first, int last) const {
    first = std::max(first, colLo_);
    last = std::min(last, ColHi());
    if (first > last) return 0;
    const int lastBit = (last - colLo_) >> writtenShift_;
    const std::uint64_t upTo = lastBit < 63 ? (std::uint64_t{2} << lastBit) - 1 : ~std::uint64_t{0};
    return upTo & ~std::uint64_t{0} << ((first - colLo_) >> writtenShift_);
  }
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
    ForEachStoredLine(row, first, last, [](int, const LineCells& cells, std::uint64_t written) {
      for (; written; written &= written - 1) __builtin_prefetch(&cells.OfBit(std::countr_zero(written)));
    });
  }

  // Empties every cell of a row (all fields, texts included).
  void ClearRow(int row);

 private:
  // A line's table of groups and the columns At handed out since the line
  // was made or cleared: bit b stands for columns b << writtenShift_ up to
  // the next bit's. Every cell outside them reads as empty.
  struct OwnedLine {
    LineTable* table = nullptr;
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
  int GroupSize() const { return LineTable::kBitsPerGroup << writtenShift_; }
  // At's first write of a column since its line was made or cleared: the
  // line's table and the column's group, and the column's cells emptied.
  [[gnu::noinline]] ScoreCell& HandOut(RowLines& lines, int slot, int at);
  void ReleaseRows(std::size_t fromRow);

  int colLo_ = 0;
  int cols_ = 0;
  int writtenShift_ = 0;  // so that every column's bit fits the 64 of `written`
  std::uint64_t changes_ = 0;
  std::vector<RowLines> rows_;
  GridStorage storage_;
};

// The program-wide score.
inline CellGrid ScoreGrid;

// The score's cell, or none outside the grid.
inline const ScoreCell* CellAt(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) ? &ScoreGrid.Get(column, slot, row) : nullptr;
}
// The symbol code of the score's cell, 0 outside the grid.
inline std::int16_t CodeAt(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) ? ScoreGrid.Get(column, slot, row).SymbolCode : std::int16_t{0};
}

}  // namespace lor
