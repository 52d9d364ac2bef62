/*
 * Translates a point of the score picture into a grid cell, and a grid row into its voice.
 */
#include "mainwin/mouse/ScorePointer.h"

#include "core/Helpers.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

std::optional<CellUnderPoint> CellAtPoint(double x, double y) {
  const int first = Settings.Int(si::FirstShownRow);
  const std::optional<std::int32_t> displayRow = YToRow(first, y);
  if (!displayRow) return std::nullopt;
  const std::optional<std::int32_t> slot = YToSlot(first, y);
  if (!slot) return std::nullopt;
  CellUnderPoint cell;
  cell.displayRow = *displayRow;
  // The display row must be turned into a grid row first, since the column is looked up for that
  // grid row.
  cell.row = GridRowOfDisplayRow(*displayRow);
  cell.column = XToColumn(x, cell.row);
  cell.slot = *slot;
  return cell;
}

int VoiceOfScoreRow(int row) {
  const int voices = VoiceCountNow();
  return voices > 0 ? VoiceOfRow(row, voices) : 0;
}

}  // namespace lor
