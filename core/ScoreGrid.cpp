#include "core/ScoreGrid.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <stdexcept>

namespace lor {

namespace {

// Lines given up by grids, kept for the next grid of the same width with
// the columns written into them, which are emptied when a line is taken.
// Never destroyed, so grids that live until the program ends can still
// return their lines.
struct LinePool {
  static constexpr std::size_t kMaxLines = 16384;
  std::mutex mutex;
  int cols = 0;
  std::vector<std::unique_ptr<ScoreCell[]>> lines;
  std::vector<std::uint64_t> written;
};

LinePool& Pool() {
  static LinePool* pool = new LinePool;
  return *pool;
}

// The smallest shift that brings every column of a grid `cols` wide into 64 bits.
int WrittenShift(int cols) {
  int shift = 0;
  while (((cols - 1) >> shift) >= 64) ++shift;
  return shift;
}

}  // namespace

CellGrid::~CellGrid() { ReleaseRows(0); }

CellGrid::CellGrid(const CellGrid& other)
    : colLo_(other.colLo_), cols_(other.cols_), writtenShift_(other.writtenShift_), rows_(other.rows_.size()) {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (int s = 0; s < kSlots; ++s) {
      const OwnedLine& src = other.rows_[r][s];
      if (!src.cells) continue;
      rows_[r][s].cells = NewLine();
      std::copy(src.cells.get(), src.cells.get() + cols_, rows_[r][s].cells.get());
      rows_[r][s].written = src.written;
    }
    rows_[r].stored = other.rows_[r].stored;
  }
}

CellGrid& CellGrid::operator=(const CellGrid& other) {
  if (this != &other) *this = CellGrid(other);
  return *this;
}

CellGrid::CellGrid(CellGrid&& other) noexcept
    : colLo_(other.colLo_), cols_(other.cols_), writtenShift_(other.writtenShift_), rows_(std::move(other.rows_)) {
  other.rows_.clear();
}

CellGrid& CellGrid::operator=(CellGrid&& other) noexcept {
  if (this == &other) return *this;
  ReleaseRows(0);
  colLo_ = other.colLo_;
  cols_ = other.cols_;
  writtenShift_ = other.writtenShift_;
  rows_ = std::move(other.rows_);
  other.rows_.clear();
  return *this;
}

void CellGrid::Create(int colLo, int colHi, int rowHi) {
  if (colHi < colLo || rowHi < kRowLo) throw std::invalid_argument("grid bounds");
  ReleaseRows(0);
  colLo_ = colLo;
  cols_ = colHi - colLo + 1;
  writtenShift_ = WrittenShift(cols_);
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
      const std::uint64_t written = pool.written.back();
      pool.lines.pop_back();
      pool.written.pop_back();
      EmptyWritten(line.get(), written);
      if (!pool.lines.empty()) PrefetchWritten(pool.lines.back().get(), pool.written.back());
      return line;
    }
  }
  return std::make_unique<ScoreCell[]>(static_cast<std::size_t>(cols_));
}

// Empties the cells of the columns marked in `written`.
void CellGrid::EmptyWritten(ScoreCell* cells, std::uint64_t written) const {
  while (written) {
    const int bit = std::countr_zero(written);
    written &= written - 1;
    const int first = bit << writtenShift_;
    const int end = std::min(cols_, (bit + 1) << writtenShift_);
    std::fill(cells + first, cells + end, ScoreCell{});
  }
}

// Asks for the cells of the columns marked in `written` to be brought into
// the cache: the next line taken from the pool is emptied then without
// waiting for memory.
void CellGrid::PrefetchWritten(const ScoreCell* cells, std::uint64_t written) const {
  for (; written; written &= written - 1) __builtin_prefetch(cells + (std::countr_zero(written) << writtenShift_), 1);
}

// Hands the lines of rows fromRow.. to the pool, or frees them when the pool
// is full. The rows themselves stay.
void CellGrid::ReleaseRows(std::size_t fromRow) {
  if (fromRow >= rows_.size()) return;
  LinePool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  if (pool.cols != cols_) {
    pool.lines.clear();
    pool.written.clear();
    pool.cols = cols_;
  }
  for (std::size_t r = fromRow; r < rows_.size(); ++r) {
    rows_[r].stored = 0;
    for (OwnedLine& line : rows_[r].lines) {
      if (!line.cells) continue;
      if (pool.lines.size() < LinePool::kMaxLines) {
        if (pool.lines.capacity() == pool.lines.size()) {
          pool.lines.reserve(LinePool::kMaxLines);
          pool.written.reserve(LinePool::kMaxLines);
        }
        pool.lines.push_back(std::move(line.cells));
        pool.written.push_back(line.written);
      } else {
        line.cells.reset();
      }
      line.written = 0;
    }
  }
}

void CellGrid::ThrowOutOfRange() { throw std::out_of_range("ScoreGrid index"); }

void CellGrid::CheckRange(int column, int slot, int row) const {
  if (!InRange(column, slot, row)) ThrowOutOfRange();
}

ScoreCell& CellGrid::At(int column, int slot, int row) {
  CheckRange(column, slot, row);
  RowLines& lines = rows_[static_cast<std::size_t>(row - kRowLo)];
  OwnedLine& line = lines[slot - kSlotLo];
  if (!line.cells) {
    line.cells = NewLine();
    lines.stored |= std::uint64_t{1} << (slot - kSlotLo);
  }
  const int at = column - colLo_;
  line.written |= std::uint64_t{1} << (at >> writtenShift_);
  return line.cells[at];
}

void CellGrid::ClearRow(int row) {
  if (row < kRowLo || row > RowHi()) throw std::out_of_range("ScoreGrid row");
  for (OwnedLine& line : rows_[static_cast<std::size_t>(row - kRowLo)].lines) {
    if (line.cells) EmptyWritten(line.cells.get(), line.written);
    line.written = 0;
  }
}

}  // namespace lor
