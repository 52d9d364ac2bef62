#include "core/ScoreGrid.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace lor {

namespace {

// Lines given up by grids, kept for the next grid of the same width. Never
// destroyed, so grids that live until the program ends can still return
// their lines.
struct LinePool {
  static constexpr std::size_t kMaxLines = 16384;
  std::mutex mutex;
  int cols = 0;
  std::vector<std::unique_ptr<ScoreCell[]>> lines;
};

LinePool& Pool() {
  static LinePool* pool = new LinePool;
  return *pool;
}

}  // namespace

CellGrid::~CellGrid() { ReleaseRows(0); }

CellGrid::CellGrid(const CellGrid& other) : colLo_(other.colLo_), cols_(other.cols_), rows_(other.rows_.size()) {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (int s = 0; s < kSlots; ++s) {
      const Line& src = other.rows_[r][s];
      if (!src) continue;
      rows_[r][s] = NewLine();
      std::copy(src.get(), src.get() + cols_, rows_[r][s].get());
    }
  }
}

CellGrid& CellGrid::operator=(const CellGrid& other) {
  if (this != &other) *this = CellGrid(other);
  return *this;
}

CellGrid::CellGrid(CellGrid&& other) noexcept
    : colLo_(other.colLo_), cols_(other.cols_), rows_(std::move(other.rows_)) {
  other.rows_.clear();
}

CellGrid& CellGrid::operator=(CellGrid&& other) noexcept {
  if (this == &other) return *this;
  ReleaseRows(0);
  colLo_ = other.colLo_;
  cols_ = other.cols_;
  rows_ = std::move(other.rows_);
  other.rows_.clear();
  return *this;
}

void CellGrid::Create(int colLo, int colHi, int rowHi) {
  if (colHi < colLo || rowHi < kRowLo) throw std::invalid_argument("grid bounds");
  ReleaseRows(0);
  colLo_ = colLo;
  cols_ = colHi - colLo + 1;
  rows_.clear();
  rows_.resize(static_cast<std::size_t>(rowHi - kRowLo + 1));
}

void CellGrid::ResizeRows(int rowHi) {
  if (rowHi < kRowLo) throw std::invalid_argument("grid bounds");
  const auto size = static_cast<std::size_t>(rowHi - kRowLo + 1);
  ReleaseRows(size);
  rows_.resize(size);
}

CellGrid::Line CellGrid::NewLine() const {
  LinePool& pool = Pool();
  {
    std::lock_guard lock(pool.mutex);
    if (pool.cols == cols_ && !pool.lines.empty()) {
      Line line = std::move(pool.lines.back());
      pool.lines.pop_back();
      std::fill(line.get(), line.get() + cols_, ScoreCell{});
      return line;
    }
  }
  return std::make_unique<ScoreCell[]>(static_cast<std::size_t>(cols_));
}

// Hands the lines of rows fromRow.. to the pool, or frees them when the pool
// is full. The rows themselves stay.
void CellGrid::ReleaseRows(std::size_t fromRow) {
  if (fromRow >= rows_.size()) return;
  LinePool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  if (pool.cols != cols_) {
    pool.lines.clear();
    pool.cols = cols_;
  }
  for (std::size_t r = fromRow; r < rows_.size(); ++r) {
    for (Line& line : rows_[r]) {
      if (!line) continue;
      if (pool.lines.size() < LinePool::kMaxLines) {
        if (pool.lines.capacity() == pool.lines.size()) pool.lines.reserve(LinePool::kMaxLines);
        pool.lines.push_back(std::move(line));
      } else {
        line.reset();
      }
    }
  }
}

void CellGrid::ThrowOutOfRange() { throw std::out_of_range("ScoreGrid index"); }

void CellGrid::CheckRange(int column, int slot, int row) const {
  if (!InRange(column, slot, row)) ThrowOutOfRange();
}

ScoreCell& CellGrid::At(int column, int slot, int row) {
  CheckRange(column, slot, row);
  Line& line = rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo];
  if (!line) line = NewLine();
  return line[column - colLo_];
}

void CellGrid::ClearRow(int row) {
  if (row < kRowLo || row > RowHi()) throw std::out_of_range("ScoreGrid row");
  for (Line& line : rows_[static_cast<std::size_t>(row - kRowLo)])
    if (line) std::fill(line.get(), line.get() + cols_, ScoreCell{});
}

}  // namespace lor
