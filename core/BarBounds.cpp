#include "core/BarBounds.h"

#include <array>

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"

namespace lor {

namespace {

constexpr int kSearchSpan = 35;

// The slots of a row from the first music slot to the bar-line slot whose
// lines were ever written: found once a search, as a search passes up to
// 36 columns and every other slot of them is empty.
class BarCodeSlots {
 public:
  explicit BarCodeSlots(int row) : row_(row) {
    for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s)
      if (ScoreGrid.LineStored(s, row)) slots_[static_cast<std::size_t>(count_++)] = s;
  }

  bool HeldBy(int column) const {
    if (!ScoreGrid.InRange(column, kSlotBarLine, row_)) return false;
    for (int i = 0; i < count_; ++i)
      if (EndsBar(ScoreGrid.Get(column, slots_[static_cast<std::size_t>(i)], row_).SymbolCode)) return true;
    return false;
  }

 private:
  int row_;
  std::array<int, kSlotBarLine - kSlotFirstMusic + 1> slots_{};
  int count_ = 0;
};

bool Examined(int column, int row) { return column == FirstColumn || OccupancyOf(column, row) != 0; }

}  // namespace

int FindBarStart(int column, int, int row) {
  const BarCodeSlots bar(row);
  for (int i = column; i >= column - kSearchSpan; --i) {
    if (i < FirstColumn) return FirstNoteColumn;
    if (i > ColumnCount) return column;
    if (Examined(i, row) && (i == FirstColumn || bar.HeldBy(i))) return i;
  }
  return column;
}

int FindBarEnd(int column, int, int row) {
  const BarCodeSlots bar(row);
  for (int i = column; i <= column + kSearchSpan; ++i) {
    if (i > ColumnCount) return ColumnCount;
    if (i < FirstColumn) return column;
    if (Examined(i, row) && (i == ColumnCount || bar.HeldBy(i))) return i;
  }
  return column;
}

}  // namespace lor
