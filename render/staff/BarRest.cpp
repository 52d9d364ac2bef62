#include "render/staff/BarRest.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

bool IsBarColumn(int column, int row) {
  return ScoreGrid.InRange(column, kSlotBarLine, row) && EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode);
}

// The bar line before the column, or the row's first column; searched over
// the whole row, as a bar of long notes may span most of it.
int BarStartOnRow(int column, int row) {
  int c = column - 1;
  while (c > FirstColumn && !IsBarColumn(c, row)) --c;
  return c;
}

// The bar line after the column; 0 when the bar runs on into the next row.
int BarEndOnRow(int column, int row) {
  for (int c = column + 1; c <= ColumnCount; ++c)
    if (IsBarColumn(c, row)) return c;
  return 0;
}

}  // namespace

BarRestPlace PlaceBarRest(int column, int row, int voiceMode) {
  BarRestPlace place;
  const StaffChord own = FindStaffChord(column, row, voiceMode);
  if (own.count == 0 || own.notes != 0) return place;
  // Only a bar closed by a bar line on this row: a bar that runs on into
  // the next row is no empty bar yet.
  const int start = BarStartOnRow(column, row);
  const int end = BarEndOnRow(column, row);
  if (end == 0) return place;
  int first = 0;
  for (int c = start + 1; c < end; ++c) {
    const StaffChord chord = FindStaffChord(c, row, voiceMode);
    if (chord.notes != 0) return place;
    if (chord.count != 0 && first == 0) first = c;
  }
  place.replaced = true;
  place.drawHere = first == column;
  place.firstColumn = start + 1;
  place.lastColumn = end - 1;
  // Between the bar lines; at a row's start, between the first rest's
  // column and the closing line.
  const double left = IsBarColumn(start, row) ? ColumnToX(start, row) : ColumnToX(first - 1, row);
  place.x = (left + ColumnToX(end, row)) / 2;
  return place;
}

}  // namespace lor
