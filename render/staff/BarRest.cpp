#include "render/staff/BarRest.h"

#include "core/BarBounds.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

bool IsBarColumn(int column, int row) {
  return ScoreGrid.InRange(column, kSlotBarLine, row) && EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode);
}

}  // namespace

BarRestPlace PlaceBarRest(int column, int row, int voiceMode) {
  BarRestPlace place;
  const StaffChord own = FindStaffChord(column, row, voiceMode);
  if (own.count == 0 || own.notes != 0) return place;
  // Only a bar closed by a bar line on this row: a bar that runs on into
  // the next row is no empty bar yet.
  const int start = FindBarStart(column - 1, kSlotBarLine, row);
  const int end = FindBarEnd(column + 1, kSlotBarLine, row);
  if (end <= column || !IsBarColumn(end, row)) return place;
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
