#include "core/GridGrowth.h"

#include <stdexcept>

#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/Settings.h"
#include "platform/Rounding.h"

namespace lor {

void GrowScoreToRow(float row) {
  const int last = RoundHalfEven(row);
  if (last < 0 || last > kMaxLastRow) throw std::out_of_range("score row beyond the last row a score can have");
  Settings[si::LastRow] = row;
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), last - 1);
  ScoreGrid.ResizeRows(last + CellGrid::kGrowthRows);
}

bool GrowScoreBy16Rows() {
  const int last = Settings.Int(si::LastRow) + CellGrid::kGrowthRows;
  if (last > kMaxLastRow) return false;
  Settings[si::LastRow] = static_cast<float>(last);
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), last + 1);
  ScoreGrid.ResizeRows(last + 1 + CellGrid::kGrowthRows);
  return true;
}

}  // namespace lor
