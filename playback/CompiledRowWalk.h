// The walk both compilers (the performance compiler and the MIDI-file
// export compiler) take over one row of a voice: columns FirstColumn .. the
// last before the row's end that hold records, slot by slot -3..45, walked
// again from the start when a cell asks for it (a measuring pass ends).
#pragma once

#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "playback/FermataHolds.h"

namespace lor {

// `startPass()` runs before every pass and returns false where the row is
// not to be walked on; `visit(column, slot)` returns true when the row must
// be walked again. Nothing for a row outside the grid.
template <typename StartPass, typename Visit>
void WalkCompiledRow(int row, StartPass startPass, Visit visit) {
  if (!ScoreGrid.InRange(FirstColumn, kSlotOccupancy, row)) return;
  const int lastColumn = std::min(ColumnCount - 1, ScoreGrid.ColHi());
  bool again = true;
  while (again) {
    again = false;
    if (!startPass()) return;
    for (int column = FirstColumn; column <= lastColumn && !again; ++column) {
      if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
      for (int slot = kSlotFirstMusic; slot <= kSlotBarLine && !again; ++slot) again = visit(column, slot);
    }
  }
}

// The measuring pass of a voice's first row ends at its first bar line
// with the beat position there; the notes before it are moved on by what
// that bar lacks of its metre, so a pickup ends on the bar's last beats. A
// first bar that fills its metre (the position wrapped round to 0) is no
// pickup: its first note stays on the first beat.
inline float PickupCarry(float meterNumerator, float beatPosition) {
  const float carry = meterNumerator - beatPosition;
  return carry >= meterNumerator ? 0.0f : carry;
}

// Walks the rows of a voice, `step` apart from its first row to `lastRow`,
// with `walkRow(row)`. A first bar that runs on past its row's end has its
// measuring pass end on a later row: that row's walk stops where it ends
// (its `startPass` says so), and the voice is walked again from its first
// row, what the pass told of the rows forgotten, so that the whole bar is
// timed as one.
template <typename WalkRow>
void WalkVoiceRows(int firstRow, int lastRow, int step, WalkRow walkRow) {
  bool walkedAgain = false;
  for (int row = firstRow; row <= lastRow; row += step) {
    walkRow(row);
    if (Settings.Int(si::VoiceRowState) != 2 || walkedAgain) continue;
    walkedAgain = true;
    for (int walked = row; walked >= firstRow; walked -= step) ForgetRowHolds(walked);
    row = firstRow - step;
  }
}

}  // namespace lor
