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
  static constexpr std::size_t kMaxTableBlocks = 256;   // 8 MiB of tables
  std::mutex mutex;
  std::vector<std::unique_ptr<ScoreCell[]>> cells;
  std::vector<std::unique_ptr<LineTable[]>> tables;
};

SharedBlocks& Shared() {
  static SharedBlocks* shared = new SharedBlocks;
  return *shared;
}

// A block of `size` from those grids gave back, or a new one.
template <typename T>
std::unique_ptr<T[]> TakeShared(std::vector<std::unique_ptr<T[]>> SharedBlocks::*list, int size) {
  SharedBlocks& shared = Shared();
  {
    std::lock_guard lock(shared.mutex);
    auto& blocks = shared.*list;
    if (!blocks.empty()) {
      std::unique_ptr<T[]> block = std::move(blocks.back());
      blocks.pop_back();
      return block;
    }
  }
  // Tables are emptied and cells handed out as each is taken.
  return std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(size));
}

// The last of a grid's free pieces, or null.
template <typename T>
T* TakeFree(std::vector<T*>& free) {
  if (free.empty()) return nullptr;
  T* piece = free.back();
  free.pop_back();
  return piece;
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
  if (ScoreCell* group = TakeFree(freeGroups_)) return group;
  if (cellsUsed_ + size > kBlockCells) {
    cellBlocks_.push_back(TakeShared(&SharedBlocks::cells, kBlockCells));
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
  LineTable* table = TakeFree(freeTables_);
  if (!table) {
    if (tablesUsed_ == kBlockTables) {
      tableBlocks_.push_back(TakeShared(&SharedBlocks::tables, kBlockTables));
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
