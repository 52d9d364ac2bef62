#include "core/GridStorage.h"

#include <mutex>
#include <utility>

namespace lor {

namespace {

// Blocks given back by grids, kept for the next grid as they are, so that
// loading a score again does not allocate anew. Never destroyed, so grids
// that live until the program ends can still give theirs back.
struct SharedBlocks {
  static constexpr std::size_t kMaxCellBlocks = 128;   // 64 MiB of cells
  static constexpr std::size_t kMaxTableBlocks = 1024;  // 8 MiB of tables
  std::mutex mutex;
  std::vector<std::unique_ptr<ScoreCell[]>> cells;
  std::vector<std::unique_ptr<LineTable[]>> tables;
};

SharedBlocks& Shared() {
  static SharedBlocks* shared = new SharedBlocks;
  return *shared;
}

template <typename T>
void Keep(std::vector<std::unique_ptr<T[]>>& from, std::vector<std::unique_ptr<T[]>>& to, std::size_t max) {
  for (auto& block : from)
    if (to.size() < max) to.push_back(std::move(block));
  from.clear();
}

}  // namespace

GridStorage::GridStorage(GridStorage&& other) noexcept
    : cellBlocks_(std::move(other.cellBlocks_)),
      cellsUsed_(std::exchange(other.cellsUsed_, kBlockCells)),
      tableBlocks_(std::move(other.tableBlocks_)),
      tablesUsed_(std::exchange(other.tablesUsed_, kBlockTables)),
      freeGroups_(std::move(other.freeGroups_)),
      freeTables_(std::move(other.freeTables_)) {
  other.cellBlocks_.clear();
  other.tableBlocks_.clear();
  other.freeGroups_.clear();
  other.freeTables_.clear();
}

GridStorage& GridStorage::operator=(GridStorage&& other) noexcept {
  if (this != &other) {
    Reset();
    std::swap(cellBlocks_, other.cellBlocks_);
    std::swap(cellsUsed_, other.cellsUsed_);
    std::swap(tableBlocks_, other.tableBlocks_);
    std::swap(tablesUsed_, other.tablesUsed_);
    std::swap(freeGroups_, other.freeGroups_);
    std::swap(freeTables_, other.freeTables_);
  }
  return *this;
}

ScoreCell* GridStorage::TakeGroup(int size) {
  if (!freeGroups_.empty()) {
    ScoreCell* group = freeGroups_.back();
    freeGroups_.pop_back();
    return group;
  }
  if (cellsUsed_ + size > kBlockCells) {
    std::unique_ptr<ScoreCell[]> block;
    {
      SharedBlocks& shared = Shared();
      std::lock_guard lock(shared.mutex);
      if (!shared.cells.empty()) {
        block = std::move(shared.cells.back());
        shared.cells.pop_back();
      }
    }
    if (!block) block = std::make_unique<ScoreCell[]>(kBlockCells);
    cellBlocks_.push_back(std::move(block));
    cellsUsed_ = 0;
  }
  ScoreCell* group = cellBlocks_.back().get() + cellsUsed_;
  cellsUsed_ += size;
  // The next group is asked for soon, at a column no one knows yet: its
  // cells are brought in now, while the score is written, rather than one
  // by one when each is first written.
  if (cellsUsed_ + size <= kBlockCells)
    for (int c = 0; c < size; ++c) __builtin_prefetch(group + size + c, 1);
  return group;
}

LineTable* GridStorage::TakeTable() {
  LineTable* table = nullptr;
  if (!freeTables_.empty()) {
    table = freeTables_.back();
    freeTables_.pop_back();
  } else {
    if (tablesUsed_ == kBlockTables) {
      std::unique_ptr<LineTable[]> block;
      {
        SharedBlocks& shared = Shared();
        std::lock_guard lock(shared.mutex);
        if (!shared.tables.empty()) {
          block = std::move(shared.tables.back());
          shared.tables.pop_back();
        }
      }
      if (!block) block = std::make_unique<LineTable[]>(kBlockTables);
      tableBlocks_.push_back(std::move(block));
      tablesUsed_ = 0;
    }
    table = tableBlocks_.back().get() + tablesUsed_++;
    if (tablesUsed_ < kBlockTables) __builtin_prefetch(table + 1, 1);
  }
  *table = LineTable{};
  return table;
}

void GridStorage::GiveBack(LineTable* table) {
  for (ScoreCell* group : table->groups)
    if (group) freeGroups_.push_back(group);
  freeTables_.push_back(table);
}

void GridStorage::Reset() {
  if (!cellBlocks_.empty() || !tableBlocks_.empty()) {
    SharedBlocks& shared = Shared();
    std::lock_guard lock(shared.mutex);
    Keep(cellBlocks_, shared.cells, SharedBlocks::kMaxCellBlocks);
    Keep(tableBlocks_, shared.tables, SharedBlocks::kMaxTableBlocks);
  }
  cellsUsed_ = kBlockCells;
  tablesUsed_ = kBlockTables;
  freeGroups_.clear();
  freeTables_.clear();
}

}  // namespace lor
