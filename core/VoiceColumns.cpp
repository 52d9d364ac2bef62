/*
 * Walks one voice through the grid, whose rows lie VoicesPerSystem() apart. Both bounded searches
 * share ColumnBetween and differ in direction, while WalkVoiceAfter runs on until its visitor
 * returns false. A column counts as occupied when its kSlotOccupancy cell has a nonzero
 * SymbolCode.
 */
#include "core/VoiceColumns.h"

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"

namespace lor {

namespace {

// The columns after (fromColumn, fromRow) and before (column, row), over
// the rows of that voice in between, that hold something: the first of
// them, read forwards or backwards, that passes `test`.
std::optional<ScorePlace> ColumnBetween(int fromColumn, int fromRow, int column, int row, ColumnTest test,
                                        bool backwards) {
  if (row < fromRow) return std::nullopt;
  const int voices = VoicesPerSystem();
  // With 4 voices, fromRow 2 and row 10, this is 2, so rows 2, 6 and 10 are read. Both rows must
  // belong to the same voice, or `row` itself is not reached.
  const int rows = (row - fromRow) / voices;
  for (int k = 0; k <= rows; ++k) {
    const int r = backwards ? fromRow + (rows - k) * voices : fromRow + k * voices;
    // Both ends are exclusive. From column 5 to 6 in one row, first is 6 and last is 5, so nothing
    // is tested.
    const int first = r == fromRow ? fromColumn + 1 : FirstColumn;
    const int last = r == row ? column - 1 : ColumnCount - 1;
    for (int i = 0; i <= last - first; ++i) {
      const int c = backwards ? last - i : first + i;
      if (ScoreGrid.InRange(c, kSlotOccupancy, r) && ScoreGrid.Get(c, kSlotOccupancy, r).SymbolCode != 0 && test(c, r))
        return ScorePlace{c, r};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ScorePlace> FirstColumnBetween(int fromColumn, int fromRow, int column, int row, ColumnTest test) {
  return ColumnBetween(fromColumn, fromRow, column, row, test, false);
}

std::optional<ScorePlace> LastColumnBetween(int fromColumn, int fromRow, int column, int row, ColumnTest test) {
  return ColumnBetween(fromColumn, fromRow, column, row, test, true);
}

void WalkVoiceAfter(ScorePlace from, const std::function<bool(ScorePlace)>& visit) {
  const int voices = VoicesPerSystem();
  const int last = VoiceLastRow(from.Row);
  for (int r = from.Row; r <= last; r += voices)
    for (int c = r == from.Row ? from.Column + 1 : FirstColumn; c <= ColumnCount - 1; ++c)
      if (ScoreGrid.InRange(c, kSlotOccupancy, r) && ScoreGrid.Get(c, kSlotOccupancy, r).SymbolCode != 0 &&
          !visit(ScorePlace{c, r}))
        return;
}

int VoiceFirstRow(int row) { return row % VoicesPerSystem(); }

int VoiceLastRow(int row) {
  const int voices = VoicesPerSystem();
  // Integer division rounds down to whole systems: row 2 with 4 voices and RowHi 29 gives 2 + 6 *
  // 4 = 26.
  return row + (ScoreGrid.RowHi() - row) / voices * voices;
}

}  // namespace lor
