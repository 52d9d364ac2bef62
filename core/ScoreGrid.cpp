#include "core/ScoreGrid.h"

#include <algorithm>
#include <stdexcept>

namespace lor {

namespace {
const ScoreCell kEmptyCell{};
}

CellGrid::CellGrid(const CellGrid& other) : colLo_(other.colLo_), cols_(other.cols_), rows_(other.rows_.size()) {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (int s = 0; s < kSlots; ++s) {
      const Line& src = other.rows_[r][s];
      if (!src) continue;
      rows_[r][s] = std::make_unique<ScoreCell[]>(cols_);
      std::copy(src.get(), src.get() + cols_, rows_[r][s].get());
    }
  }
}

CellGrid& CellGrid::operator=(const CellGrid& other) {
  if (this != &other) *this = CellGrid(other);
  return *this;
}

void CellGrid::Create(int colLo, int colHi, int rowHi) {
  if (colHi < colLo || rowHi < kRowLo) throw std::invalid_argument("grid bounds");
  const int cols = colHi - colLo + 1;
  if (cols == cols_) {
    for (RowLines& row : rows_)
      for (Line& line : row) Release(line);
  } else {
    spare_.clear();
  }
  colLo_ = colLo;
  cols_ = cols;
  rows_.clear();
  rows_.resize(static_cast<std::size_t>(rowHi - kRowLo + 1));
}

void CellGrid::ResizeRows(int rowHi) {
  if (rowHi < kRowLo) throw std::invalid_argument("grid bounds");
  const auto size = static_cast<std::size_t>(rowHi - kRowLo + 1);
  for (std::size_t r = size; r < rows_.size(); ++r)
    for (Line& line : rows_[r]) Release(line);
  rows_.resize(size);
}

CellGrid::Line CellGrid::NewLine() {
  if (spare_.empty()) return std::make_unique<ScoreCell[]>(cols_);
  Line line = std::move(spare_.back());
  spare_.pop_back();
  return line;
}

void CellGrid::Release(Line& line) {
  if (!line) return;
  std::fill(line.get(), line.get() + cols_, ScoreCell{});
  spare_.push_back(std::move(line));
}

void CellGrid::CheckRange(int column, int slot, int row) const {
  if (!InRange(column, slot, row)) throw std::out_of_range("ScoreGrid index");
}

ScoreCell& CellGrid::At(int column, int slot, int row) {
  CheckRange(column, slot, row);
  Line& line = rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo];
  if (!line) line = NewLine();
  return line[column - colLo_];
}

const ScoreCell& CellGrid::Get(int column, int slot, int row) const {
  CheckRange(column, slot, row);
  const Line& line = rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo];
  return line ? line[column - colLo_] : kEmptyCell;
}

bool CellGrid::LineStored(int slot, int row) const {
  if (slot < kSlotLo || slot > kSlotHi || row < kRowLo || row > RowHi()) return false;
  return static_cast<bool>(rows_[static_cast<std::size_t>(row - kRowLo)][slot - kSlotLo]);
}

void CellGrid::ClearRow(int row) {
  if (row < kRowLo || row > RowHi()) throw std::out_of_range("ScoreGrid row");
  for (Line& line : rows_[static_cast<std::size_t>(row - kRowLo)]) Release(line);
}

}  // namespace lor
