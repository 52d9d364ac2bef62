#include "render/staff/BarRest.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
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

// The time of a voice's rest in whole notes, dots included; a whole rest
// stands for a whole bar in any metre.
double RestWholeNotes(const ScoreCell& rest, double bar) {
  if (rest.ValueCode == 3) return bar;
  const double value = rest.ValueCode > 0 ? 3.0 / rest.ValueCode : 0;
  return rest.DotCount == 1 ? value * 1.5 : rest.DotCount == 2 ? value * 1.75 : value;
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
  // A bar shorter than the metre (a pickup) keeps its own rests.
  const double bar =
      Settings[si::MeterDenominator] > 0 ? Settings[si::MeterNumerator] / Settings[si::MeterDenominator] : 0;
  double rests = 0;
  int first = 0;
  for (int c = start + 1; c < end; ++c) {
    const StaffChord chord = FindStaffChord(c, row, voiceMode);
    if (chord.notes != 0) return place;
    if (chord.count == 0) continue;
    if (first == 0) first = c;
    rests += RestWholeNotes(ScoreGrid.Get(c, chord.top, row), bar);
  }
  if (rests < bar - 1e-6) return place;
  place.replaced = true;
  place.drawHere = first == column;
  place.firstColumn = start + 1;
  place.lastColumn = end - 1;
  // Between the bar lines; at a row's start, between the closing line and
  // a column's width before the first note column, where the row head's
  // room ends, as in the bars after it.
  const double left = IsBarColumn(start, row)
                          ? ColumnToX(start, row)
                          : 2 * ColumnToX(FirstNoteColumn, row) - ColumnToX(FirstNoteColumn + 1, row);
  place.x = (left + ColumnToX(end, row)) / 2;
  return place;
}

}  // namespace lor
