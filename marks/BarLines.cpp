// Bar-line procedures: bar lines added to empty rows, the fresh undo
// rings without bar lines, the block marks cleared.
#include "marks/BarLines.h"

#include <algorithm>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/Occupancy.h"

namespace lor {

namespace {

bool RowHasSymbols(int row) {
  for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s) {
    if (!ScoreGrid.LineStored(s, row)) continue;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      if (ScoreGrid.Get(c, s, row).SymbolCode != 0) return true;
  }
  return false;
}

bool TakesBarLine(int column, int spacing) {
  const int d = column - FirstColumn;
  switch (spacing) {
    case 18: return d % 18 == 0;
    case 14: return (d + 2) % 14 == 0;
    default: return d % 9 == 0;
  }
}

}  // namespace

bool EndsBar(std::int16_t code) { return code == kCodeBarLine || (code >= 241 && code <= 252); }

void MarkScoreChanged() {
  Settings[si::ScoreModified] = 1;
  if (Settings[si::BlockMarked] == 1) {
    Settings[si::BlockMarked] = 0;
    ClearBlockMarks();
  }
}

void AddBarLines() {
  const int choice = Settings.Int(si::BarsPerLine);
  if (choice == -1) return;
  BarColumnStep = choice == 0 ? 18 : choice == 1 ? 14 : 9;
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  const int lastRow = Settings.Int(si::LastRow);
  for (int s = 0; s <= lastRow / voices; ++s) {
    for (int r = s * voices; r < (s + 1) * voices; ++r) {
      if (!ScoreGrid.InRange(FirstColumn, kSlotBarLine, r) || RowHasSymbols(r)) break;
      for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
        if (!TakesBarLine(c, BarColumnStep)) continue;
        PutSymbol(ScoreGrid.At(c, kSlotBarLine, r), kCodeBarLine, c, r);
      }
    }
  }
}

void ResetUndoAndBarCells() {
  Settings[si::DialogVoice] = 0;
  InitUndoStacks();
  const int lastRow = Settings.Int(si::LastRow);
  for (int r = 0; r <= lastRow; ++r) {
    if (!ScoreGrid.LineStored(kSlotBarLine, r)) continue;
    for (int c = FirstColumn; c < ColumnCount; ++c) {
      if (!ScoreGrid.InRange(c, kSlotBarLine, r) || OccupancyOf(c, r) == 0) continue;
      ScoreCell& bar = ScoreGrid.At(c, kSlotBarLine, r);
      if (bar.SymbolCode == 0) continue;
      bar.CellText.clear();
      EmptySymbol(bar, c, r);
    }
  }
  MarkScoreChanged();
}

void ClearBlockMarks() {
  const int lastRow = Settings.Int(si::LastRow);
  for (int r = 0; r <= lastRow; ++r) {
    if (!ScoreGrid.LineStored(kSlotBlockMark, r)) continue;
    for (int c = FirstColumn; c <= ColumnCount; ++c)
      if (ScoreGrid.InRange(c, kSlotBlockMark, r)) ScoreGrid.At(c, kSlotBlockMark, r).SymbolCode = 0;
  }
}

}  // namespace lor
