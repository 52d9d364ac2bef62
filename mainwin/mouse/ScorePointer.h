// The cell under a point of the score picture, as every mouse handler
// finds it.
#pragma once

#include <cstdint>
#include <optional>

namespace lor {

struct CellUnderPoint {
  std::int32_t displayRow = 0;  // position in VisibleRowMap
  std::int32_t row = 0;         // ScoreGrid row shown there
  std::int32_t column = 0;
  std::int32_t slot = 0;
};

// Nothing when y lies outside the bands of the rows shown.
std::optional<CellUnderPoint> CellAtPoint(double x, double y);

// The voice of a score row (0 while no voice count is set).
int VoiceOfScoreRow(int row);

}  // namespace lor
