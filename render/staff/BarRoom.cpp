#include "render/staff/BarRoom.h"

#include <algorithm>
#include <optional>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/ColumnInk.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/StaffSpacing.h"

namespace lor {

namespace {

// The least room a bar line moved left keeps from the note before it
// (twips at 100 %).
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

BarReach BarFigureReach(int code) {
  // The repeats' dots stand kRepeatDotFromLine (80) from their thin line,
  // 30 across; on paper a thick line or a double bar's second line may
  // stand left of the column.
  switch (code) {
    case kCodeRepeatStart: return {60, 140};
    case kCodeRepeatEnd: return {110, kClosingBarWidth + 15};
    case kCodeRepeatEndAndStart: return {110, 185};
    case kCodeEnding: case kCodeDoubleBar: case kCodeHeavyOpening: return {50, 45};
    case kCodeFine: case kCodeDalSegno: case kCodeDaCapo: case kCodeFinalBar: return {0, kClosingBarWidth + 15};
    default: return {0, 15};
  }
}

double BarLineX(int column, int row) {
  const double x = ColumnToX(column, row);
  if (column <= FirstNoteColumn || column >= ColumnCount) return x;
  const std::optional<double> next = InkLeft(column + 1, row);
  const BarReach reach = BarFigureReach(ShownBarCode(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode, column, row));
  if (!next || *next - x >= kSpacingStaffSpace + reach.right) return x;
  std::optional<double> before;
  for (int c = column - 1; c >= std::max(FirstNoteColumn, column - kLookBack) && !before; --c) before = InkRight(c, row);
  const double previous = before.value_or(ColumnToX(std::max(FirstNoteColumn, column - kLookBack), row));
  const double wanted = *next - kSpacingStaffSpace - reach.right;
  if (wanted - reach.left - previous >= kLeastRoomBefore) return wanted;
  // Too little room for both: halfway between the notes, never right of
  // the column.
  return std::min(x, std::max(wanted, (previous + reach.left + *next - reach.right) / 2));
}

}  // namespace lor
