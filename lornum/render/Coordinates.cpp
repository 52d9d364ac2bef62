// Lornum's conversions between grid columns and twips: the row head
// widens with the widest key signature of the system, with a staff row's
// time signature on the first system and with the accidental of a staff
// note in the first note column (RowHeadRoom.h); every length follows the
// zoom, and a cell's column offset moves it within its column.
#include "lornum/render/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "marks/ArcTag.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/staff/RowHeadRoom.h"
#include "render/staff/RowStartSymbols.h"
#include "render/RedrawState.h"

namespace lor::lornum {

namespace {

float CellOffsetX(std::int32_t column, std::int32_t row) {
  if (!ScoreGrid.InRange(column, 46, row)) return 0.0f;
  return ScoreGrid.Get(column, 46, row).ColumnOffsetX;
}

std::int32_t PitchForHeader(double header) {
  const std::int32_t columns = ColumnCount - FirstColumn;
  if (columns <= 0) return RoundHalfEven(NominalColumnWidth);
  return RoundHalfEven((WorkLineWidth - header) / columns);
}

double XFromPosition(double p, std::int32_t row) {
  const double header = HeaderWidth(row);
  const double w = LyricEntryLayout != 0 ? DefaultColumnWidth : PitchForHeader(header);
  return GridColumnX(p, row, header, w);
}

// The row head of staff rows drawn in a numbered score starts at the left
// end of the row.
bool StaffHeadAtRowStart(double column) {
  return (RedrawNotationKind == 2 || RedrawNotationKind == 3) && column == FirstColumn;
}

bool TiedFromSystemBefore(const ScoreCell& cell) { return HasArcTag(cell.CellText, kTieTail); }

// The note column drawn nearest to x on a row whose columns are nudged.
std::int32_t NearestColumn(double x, std::int32_t row) {
  std::int32_t nearest = FirstNoteColumn;
  for (std::int32_t c = FirstNoteColumn + 1; c <= ColumnCount; ++c)
    if (std::abs(ColumnToX(c, row) - x) < std::abs(ColumnToX(nearest, row) - x)) nearest = c;
  return nearest;
}

}  // namespace

bool RowHasNudgedColumns(std::int32_t row) {
  for (std::int32_t c = FirstNoteColumn; c < ColumnCount; ++c)
    if (CellOffsetX(c, row) != 0) return true;
  return false;
}

double HeaderWidth(std::int32_t row) {
  const bool metre = ShowsStaffMetre(row);
  const double header = static_cast<double>(Zoom) * (345.0 + kKeySignatureStep * HeaderItemCount(row) +
                                                      HeaderBaseWidth + (metre ? StaffHeadMetreRoom() : 0));
  return header + StaffHeadFirstNoteRoom(row, header, Zoom, metre, TiedFromSystemBefore);
}


bool ShowsStaffMetre(std::int32_t row) {
  const std::int32_t voices = VoicesPerSystem();
  if (row / voices >= 1) return false;
  const bool allRows = Settings[si::LineSettingsMode] != 0;
  for (std::int32_t r = 0; r < voices; ++r)
    if ((allRows || !RowTable::Valid(r) || RowInfo[r].RowKind == 0) && IsStaffLine(r) != 0) return true;
  return false;
}

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

std::int32_t ColumnWidth(std::int32_t row) { return PitchForHeader(HeaderWidth(row)); }

double ArcRowStartX(std::int32_t row) {
  return RowStartX(row) + Zoom * (StaffHeadInkEnd(row, ShowsStaffMetre(row)) + kArcAfterRowHead);
}

double ColumnToX(std::int32_t column, std::int32_t row) {
  double p = column;
  if (FirstNoteColumn <= column && column < ColumnCount) p = column + static_cast<double>(CellOffsetX(column, row));
  if (StaffHeadAtRowStart(column)) return RowStartX(row);
  return XFromPosition(p, row);
}

double FractionalColumnToX(float column, std::int32_t row) {
  double p = column;
  // Between two columns the nudge goes over from the one to the other.
  if (FirstNoteColumn <= column && column < ColumnCount) {
    const auto left = static_cast<std::int32_t>(std::floor(column));
    const double share = column - left;
    p = column + (1 - share) * CellOffsetX(left, row) + share * CellOffsetX(left + 1, row);
  }
  if (StaffHeadAtRowStart(column)) return RowStartX(row);
  return XFromPosition(p, row);
}

std::int32_t XToColumn(double x, std::int32_t row) {
  const std::int32_t column = GridXToColumn(x, row, HeaderWidth(row), ColumnWidth(row));
  if (column >= FirstNoteColumn && column <= ColumnCount && RowHasNudgedColumns(row)) return NearestColumn(x, row);
  return column;
}

bool ColumnHasNote(std::int32_t column, std::int32_t row) {
  for (int s = -3; s <= 44; ++s) {
    if (!ScoreGrid.InRange(column, s, row)) return false;
    const std::int16_t code = ScoreGrid.Get(column, s, row).SymbolCode;
    if (code == -1 || code == 5) return true;
  }
  return false;
}

}  // namespace lor
