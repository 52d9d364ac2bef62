#include "render/staff/BarRoom.h"

#include <algorithm>
#include <optional>

#include "core/PageGeometry.h"
#include "render/Coordinates.h"
#include "render/staff/ColumnInk.h"

namespace lor {

namespace {

// A staff space and a bar line's width, and the least room a bar line
// moved left keeps from the note before it (twips at 100 %).
constexpr double kStaffSpace = 120;
constexpr double kLineWidth = 15;
constexpr double kLeastRoomBefore = 90;
// The bar line looks this many columns back for the note before it.
constexpr int kLookBack = 4;

// Where the ink of the column's notes begins on the left and ends on the
// right; nothing for a column without notes.
std::optional<double> InkLeft(int column, int row) {
  const ColumnReach reach = SystemColumnReach(column, row);
  if (!reach.any) return std::nullopt;
  return ColumnToX(column, row) - reach.left;
}

std::optional<double> InkRight(int column, int row) {
  const ColumnReach reach = SystemColumnReach(column, row);
  if (!reach.any) return std::nullopt;
  return ColumnToX(column, row) + reach.right;
}

}  // namespace

double BarLineX(int column, int row) {
  const double x = ColumnToX(column, row);
  if (column <= FirstNoteColumn || column >= ColumnCount) return x;
  const std::optional<double> next = InkLeft(column + 1, row);
  if (!next || *next - x >= kStaffSpace + kLineWidth) return x;
  std::optional<double> before;
  for (int c = column - 1; c >= std::max(FirstNoteColumn, column - kLookBack) && !before; --c) before = InkRight(c, row);
  const double previous = before.value_or(ColumnToX(std::max(FirstNoteColumn, column - kLookBack), row));
  const double wanted = *next - kStaffSpace - kLineWidth;
  if (wanted - previous >= kLeastRoomBefore) return wanted;
  // Too little room for both: halfway between the notes, never right of
  // the column.
  return std::min(x, std::max(wanted, (previous + *next) / 2));
}

}  // namespace lor
