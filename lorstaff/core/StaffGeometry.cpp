/*
 * Sets the shared geometry variables that the grid, the page and the score-file reader work from.
 * The page setter includes the grid setter, which the import re-flow also takes alone; the line
 * setter is independent of both.
 */
#include "lorstaff/core/StaffGeometry.h"

#include "core/PageGeometry.h"
#include "render/Coordinates.h"

namespace lor::lorstaff {

void UseStaffGridGeometry() {
  ColumnCount = 57;
  FirstColumn = 2;
  FirstNoteColumn = 3;
  WorkArcSpanFactor = 3.0f;
}

void UseStaffPageGeometry() {
  ScoreLeft = 0;
  ScoreTop = 0;
  SlotHeight = 60;
  UseStaffGridGeometry();
  WorkFurnitureRowTop = 2580;
  WorkPlacementRowOffset = 3060;
  WorkPointerRowOffset = 1020;
  FirstRowTop = 2160;
  RowSpacingBase = 1440;
  RowSpacing = 1440;
}

void UseStaffLineGeometry() {
  WorkLeftMargin = 690;
  WorkSecondMargin = 690;
  WorkLineWidth = 10375;
  WorkBaseLineWidth = 10375;
  NominalColumnWidth = kStandardColumnStep;
}

}  // namespace lor::lorstaff
