// Lorstaff's conversions between grid columns and twips (ColumnToX,
// FractionalColumnToX, XToColumn, ColumnWidth). The clef sits at the left
// end of the row; lyric entry lays the notes out in fixed 180-twip columns
// on one grid for every system while the hit test keeps the row's own
// columns.
#include "lorstaff/render/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/core/StaffGeometry.h"
#include "lorstaff/render/SystemSpacing.h"
#include "marks/ArcTag.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/staff/RowHeadRoom.h"

namespace lor::lorstaff {

namespace {

// The room between the clef, or the key after it, and the first column.
constexpr double kHeaderTail = 45.0;

double LaidOutColumnWidth(std::int32_t row) {
  return LyricEntryLayout != 0 ? kStandardColumnStep : ExactColumnWidth(row);
}


// Lyric entry sets every system's columns where the first system's stand
// (its head holds the time signature too), so the systems line up; a
// system whose own head is wider keeps it.
double LaidOutHeaderWidth(std::int32_t row) {
  const double own = HeaderWidth(row);
  if (LyricEntryLayout == 0 || InFirstSystem(row)) return own;
  return std::max(own, HeaderWidth(row % VoicesPerSystem()));
}

bool TiedFromSystemBefore(const ScoreCell& cell) { return HasArcTag(cell.CellText, kTieTail); }

double WorkOutHeaderWidth(std::int32_t row) {
  const bool metre = InFirstSystem(row);
  const double header = StaffHeadKeyEnd(HeaderItemCount(row)) + kHeaderTail + (metre ? StaffHeadMetreRoom() : 0);
  return header + StaffHeadFirstNoteRoom(row, header, 1.0, metre, TiedFromSystemBefore);
}

// The head widths a RowHeadWidthMemo keeps, by row; none while none lives.
struct KeptHeadWidths {
  bool keeping = false;
  std::unordered_map<std::int32_t, double> widths;
};

KeptHeadWidths& Kept() {
  static KeptHeadWidths kept;
  return kept;
}

}  // namespace

RowHeadWidthMemo::RowHeadWidthMemo() : outer_(!Kept().keeping) { Kept().keeping = true; }

RowHeadWidthMemo::~RowHeadWidthMemo() {
  if (!outer_) return;
  Kept().keeping = false;
  Kept().widths.clear();
}

double HeaderWidth(std::int32_t row) {
  KeptHeadWidths& kept = Kept();
  if (!kept.keeping) return WorkOutHeaderWidth(row);
  const auto found = kept.widths.find(row);
  if (found != kept.widths.end()) return found->second;
  return kept.widths.emplace(row, WorkOutHeaderWidth(row)).first->second;
}

double UnspacedColumnX(double column, std::int32_t row) {
  return GridColumnX(column, row, LaidOutHeaderWidth(row), LaidOutColumnWidth(row));
}

double RowHeadInkEnd(std::int32_t row) { return RowStartX(row) + StaffHeadInkEnd(row, InFirstSystem(row)); }

double ExactColumnWidth(std::int32_t row) {
  const std::int32_t columns = ColumnCount - FirstColumn;
  if (columns <= 0) return kStandardColumnStep;
  return (WorkLineWidth - HeaderWidth(row)) / columns;
}

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

std::int32_t ColumnWidth(std::int32_t row) { return RoundHalfEven(ExactColumnWidth(row)); }

double ArcRowStartX(std::int32_t row) { return RowHeadInkEnd(row) + kArcAfterRowHead; }

double ColumnToX(std::int32_t column, std::int32_t row) {
  if (column == FirstColumn) return RowStartX(row);
  return UnspacedColumnX(column + ColumnShift(column, row), row);
}

double FractionalColumnToX(float column, std::int32_t row) {
  if (column == static_cast<float>(FirstColumn)) return RowStartX(row);
  // Between two columns the way is shared as between their places.
  const auto left = static_cast<std::int32_t>(std::floor(column));
  const double share = column - left;
  const double shift = ColumnShift(left, row) * (1 - share) + ColumnShift(left + 1, row) * share;
  return UnspacedColumnX(column + shift, row);
}

std::int32_t XToColumn(double x, std::int32_t row) {
  return GridXToColumn(x, row, HeaderWidth(row), ExactColumnWidth(row));
}

}  // namespace lor
