// Where a score grid keeps its cells: groups of neighbouring columns of one
// (slot, row) line, and per stored line a table that finds its groups, both
// taken in the order the score first writes them from blocks that grids
// share. A staff score writes a note or two in each of thousands of lines:
// taking its cells one after the other keeps them together in memory, where
// whole lines of mostly empty cells spread them over tens of megabytes and
// every note missed the cache.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ScoreCell.h"

namespace lor {

// The groups of one stored line: group g holds the columns of bits
// g * kBitsPerGroup.. of the line's written columns, or is null until one
// of them is first written. A group stays with its line when the line is
// cleared. Small groups, since most lines of a staff score hold a note or
// two in a stretch of columns and every cell of a group takes its room: a
// cell written alone takes two cells' room rather than eight. A group's
// entry lies in one cache line, so finding a cell costs one miss at most.
struct alignas(64) LineTable {
  static constexpr int kBitsPerGroup = 2;
  std::array<ScoreCell*, 64 / kBitsPerGroup> groups;  // emptied when the table is taken
};

class GridStorage {
 public:
  static constexpr int kBlockCells = 8192;  // the widest group a grid may ask for
  static constexpr int kBlockTables = 128;

  GridStorage() = default;
  ~GridStorage() { Reset(); }
  GridStorage(const GridStorage&) = delete;
  GridStorage& operator=(const GridStorage&) = delete;
  GridStorage(GridStorage&& other) noexcept;
  GridStorage& operator=(GridStorage&& other) noexcept;

  // `size` neighbouring cells, size <= kBlockCells. Cells taken may hold
  // what an earlier use left: the caller empties them.
  ScoreCell* TakeGroup(int size);
  // A table without groups.
  LineTable* TakeTable();
  // Gives back the line's groups and the table itself, for a line dropped
  // while the grid lives on; every group of a grid has one size.
  void GiveBack(LineTable* table);
  // Gives every block back to the blocks shared between grids.
  void Reset();

 private:
  std::vector<std::unique_ptr<ScoreCell[]>> cellBlocks_;
  int cellsUsed_ = kBlockCells;  // of the last block
  std::vector<std::unique_ptr<LineTable[]>> tableBlocks_;
  int tablesUsed_ = kBlockTables;
  std::vector<ScoreCell*> freeGroups_;
  std::vector<LineTable*> freeTables_;
};

}  // namespace lor
