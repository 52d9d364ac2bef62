#include "core/ScoreGrid.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace lor {

namespace {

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
  const int size = GroupSize();
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (int s = 0; s < kSlots; ++s) {
      const OwnedLine& src = other.rows_[r][s];
      if (!src.table) continue;
      OwnedLine& line = rows_[r][s];
      line.table = storage_.TakeTable();
      for (std::size_t g = 0; g < src.table->groups.size(); ++g) {
        if (const ScoreCell* from = src.table->groups[g])
          line.table->groups[g] = std::copy(from, from + size, storage_.TakeGroup(size)) - size;
      }
      line.written = src.written;
    }
    rows_[r].stored = other.rows_[r].stored;
  }
}

CellGrid& CellGrid::operator=(const CellGrid& other) {
  if (this != &other) *this = CellGrid(other);
  return *this;
}

CellGrid::CellGrid(CellGrid&& other) noexcept
    : colLo_(other.colLo_),
      cols_(other.cols_),
      writtenShift_(other.writtenShift_),
      changes_(other.changes_),
      rows_(std::move(other.rows_)),
      storage_(std::move(other.storage_)) {
  other.rows_.clear();
  ++other.changes_;
}

CellGrid& CellGrid::operator=(CellGrid&& other) noexcept {
  if (this == &other) return *this;
  ++changes_;
  ++other.changes_;
  ReleaseRows(0);
  colLo_ = other.colLo_;
  cols_ = other.cols_;
  writtenShift_ = other.writtenShift_;
  rows_ = std::move(other.rows_);
  storage_ = std::move(other.storage_);
  other.rows_.clear();
  return *this;
}

void CellGrid::Create(int colLo, int colHi, int rowHi) {
  if (colHi < colLo || rowHi < kRowLo || WrittenShift(colHi - colLo + 1) > kMaxShift)
    throw std::invalid_argument("grid bounds");
  ++changes_;
  ReleaseRows(0);
  colLo_ = colLo;
  cols_ = colHi - colLo + 1;
  writtenShift_ = WrittenShift(cols_);
  rows_.clear();
  rows_.resize(static_cast<std::size_t>(rowHi - kRowLo + 1));
}

void CellGrid::ResizeRows(int rowHi) {
  if (rowHi < kRowLo) throw std::invalid_argument("grid bounds");
  ++changes_;
  const auto size = static_cast<std::size_t>(rowHi - kRowLo + 1);
  ReleaseRows(size);
  rows_.resize(size);
}

// Drops the lines of rows fromRow.., keeping the rows from 1 on: dropping
// every row gives the whole storage back to be shared, and the caller makes
// new rows; lines of some rows go back to this grid's storage.
void CellGrid::ReleaseRows(std::size_t fromRow) {
  if (fromRow == 0) {
    rows_.clear();
    storage_.Reset();
    return;
  }
  for (std::size_t r = fromRow; r < rows_.size(); ++r) {
    for (std::uint64_t stored = rows_[r].stored; stored; stored &= stored - 1) {
      OwnedLine& line = rows_[r][std::countr_zero(stored)];
      storage_.GiveBack(line.table);
      line = OwnedLine{};
    }
    rows_[r].stored = 0;
  }
}

void CellGrid::ThrowOutOfRange() { throw std::out_of_range("ScoreGrid index"); }

// Inline: every write to a cell asks it first.
inline void CellGrid::CheckRange(int column, int slot, int row) const {
  if (!InRange(column, slot, row)) [[unlikely]]
    ThrowOutOfRange();
}

ScoreCell& CellGrid::At(int column, int slot, int row) {
  CheckRange(column, slot, row);
  ++changes_;
  RowLines& lines = rows_[static_cast<std::size_t>(row - kRowLo)];
  const OwnedLine& line = lines[slot - kSlotLo];
  const int at = column - colLo_;
  // A column handed out before has its line and group: an import writes
  // each of its cells several times. Handing out is kept out of that road.
  if ((line.written >> (at >> writtenShift_) & 1) != 0) [[likely]] {
    const int groupShift = writtenShift_ + kGroupBitsShift;
    return line.table->groups[static_cast<std::size_t>(at >> groupShift)][at & ((1 << groupShift) - 1)];
  }
  return HandOut(lines, slot, at);
}

ScoreCell& CellGrid::HandOut(RowLines& lines, int slot, int at) {
  OwnedLine& line = lines[slot - kSlotLo];
  if (!line.table) {
    line.table = storage_.TakeTable();
    lines.stored |= std::uint64_t{1} << (slot - kSlotLo);
  }
  const int bit = at >> writtenShift_;
  const int group = bit >> kGroupBitsShift;
  const int first = group << kGroupBitsShift << writtenShift_;  // the group's first column
  ScoreCell*& cells = line.table->groups[static_cast<std::size_t>(group)];
  if (!cells) cells = storage_.TakeGroup(GroupSize());
  // A column handed out for the first time since the line was made or
  // cleared may hold what an earlier use left there.
  const int from = (bit << writtenShift_) - first;
  std::fill(cells + from, cells + from + (1 << writtenShift_), ScoreCell{});
  line.written |= std::uint64_t{1} << bit;
  return cells[at - first];
}

void CellGrid::ClearRow(int row) {
  if (row < kRowLo || row > RowHi()) throw std::out_of_range("ScoreGrid row");
  ++changes_;
  // Unwritten columns read as empty; their groups stay with the line and
  // are emptied when next handed out.
  for (OwnedLine& line : rows_[static_cast<std::size_t>(row - kRowLo)].lines) line.written = 0;
}

}  // namespace lor
