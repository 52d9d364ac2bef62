#include "core/ScoreGrid.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <stdexcept>

namespace lor {

namespace {

// Lines given up by grids, kept for the next grid of the same width as
// they are: a cell is emptied when its column is first handed out again.
// Never destroyed, so grids that live until the program ends can still
// return their lines.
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
      for (std::uint64_t written = src.written; written; written &= written - 1) {
        const auto [first, end] = BitColumns(std::countr_zero(written));
        std::copy(src.cells.get() + first, src.cells.get() + end, rows_[r][s].cells.get() + first);
      }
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
      pool.lines.pop_back();
      return line;
    }
  }
  return std::make_unique<ScoreCell[]>(static_cast<std::size_t>(cols_));
}

// The columns [first, end) of a line that bit `bit` of `written` stands for.
std::pair<int, int> CellGrid::BitColumns(int bit) const {
  return {bit << writtenShift_, std::min(cols_, (bit + 1) << writtenShift_)};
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
    rows_[r].stored = 0;
    for (OwnedLine& line : rows_[r].lines) {
      if (!line.cells) continue;
      if (pool.lines.size() < LinePool::kMaxLines) {
        if (pool.lines.capacity() == pool.lines.size()) pool.lines.reserve(LinePool::kMaxLines);
        pool.lines.push_back(std::move(line.cells));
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
  const int bit = at >> writtenShift_;
  // A column handed out for the first time since the line was taken or
  // cleared may hold what an earlier use left there.
  if ((line.written >> bit & 1) == 0) {
    const auto [first, end] = BitColumns(bit);
    std::fill(line.cells.get() + first, line.cells.get() + end, ScoreCell{});
    line.written |= std::uint64_t{1} << bit;
  }
  return line.cells[at];
}

void CellGrid::ClearRow(int row) {
  if (row < kRowLo || row > RowHi()) throw std::out_of_range("ScoreGrid row");
  // Unwritten columns read as empty; their cells are emptied when next
  // handed out.
  for (OwnedLine& line : rows_[static_cast<std::size_t>(row - kRowLo)].lines) line.written = 0;
}

}  // namespace lor
