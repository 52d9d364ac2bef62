#include "core/BarBounds.h"

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/StoredSlots.h"

namespace lor {

namespace {

constexpr int kSearchSpan = 35;

// A row's stored lines from the first music slot to the bar-line slot,
// found once a search: a search passes up to 36 columns, and every other
// slot of them is empty.
class BarCodeSlots {
 public:
  explicit BarCodeSlots(int row) : row_(row), lines_(row, kSlotBarLine) {}

  bool HeldBy(int column) const {
    if (!ScoreGrid.InRange(column, kSlotBarLine, row_)) return false;
    for (const StoredLine& line : lines_)
      if (EndsBar(line[column].SymbolCode)) return true;
    return false;
  }

 private:
  int row_;
  StoredMusicSlots lines_;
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
