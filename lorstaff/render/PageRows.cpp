// The writes to the score that Lorstaff's pages need before anything of
// them is drawn or measured (RedrawPage's preparing pass).
#include "lorstaff/render/PageRows.h"

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/render/SpanMarks.h"
#include "lorstaff/render/SystemSpacing.h"
#include "marks/BarLines.h"
#include "render/RedrawFrame.h"
#include "render/VisibleRows.h"

namespace lor::lorstaff {

namespace {

bool IsBarCode(std::int16_t code) { return code == kCodeBarLine || (code >= 241 && code <= 251); }

// A row without a head cell gets a treble clef without key.
void EnsureHeadCell(std::int32_t row) {
  if (!ScoreGrid.InRange(FirstColumn, kSlotOccupancy, row)) return;
  ScoreCell& head = ScoreGrid.At(FirstColumn, 5, row);
  if (head.SymbolCode != 0) return;
  head.SymbolCode = 19;
  head.DegreeBit = 0;
  head.AccidentalCode = 0;
  ScoreGrid.At(FirstColumn, kSlotOccupancy, row).SymbolCode += 1;
}

void SpreadBarMarks(std::int32_t row) {
  for (std::int32_t c = FirstColumn - 2; c <= ColumnCount; ++c) {
    if (!ScoreGrid.InRange(c, kSlotBarLine, row)) continue;
    const ScoreCell& bar = ScoreGrid.Get(c, kSlotBarLine, row);
    if (IsBarCode(bar.SymbolCode)) SpreadBarMark(c, kSlotBarLine, row, bar.Velocity);
  }
}

}  // namespace

void PreparePageRows(std::int32_t first, std::int32_t count) {
  Settings[si::BarCounter] = 0;
  NumberBars();
  TupletCountPass tuplets;
  for (std::int32_t i = first; i < first + count; ++i) {
    const std::int32_t row = GridRowOfDisplayRow(i);
    EnsureHeadCell(row);
    EnsureRowStartBar(row);
    SpreadBarMarks(row);
    tuplets.Row(row);
  }
  SpaceShownSystems(first, count);
}

}  // namespace lor::lorstaff
