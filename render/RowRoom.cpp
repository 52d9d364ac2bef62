/*
 * Keeps vertical distances in tables indexed by row, for a layout pass to fill and row placement
 * to read. ClearRowRoom has to run before the setters, since it alone sizes the tables and a
 * setter drops a value for a row outside them. The getters answer 0 for such rows, so an
 * unmeasured row asks for no room. The system gap and the page's head room are single values
 * beside the tables.
 */
#include "render/RowRoom.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace lor {

namespace {

std::vector<double> RoomBelow;
std::vector<double> InkAbove;
std::vector<double> InkBelow;
std::vector<double> LeastHeight;
std::vector<double> LeastStep;
// The row shown before each row its InkStep was measured against, and the step.
std::vector<std::pair<std::int32_t, double>> InkStep;
// Empty means no head, which differs from a head room of 0: with 0 the first row drops by its
// whole ink above, without a head not at all.
std::optional<double> HeadRoom;
double Gap = 0;

double At(const std::vector<double>& table, std::int32_t row) {
  if (row < 0 || row >= static_cast<std::int32_t>(table.size())) return 0;
  return table[static_cast<std::size_t>(row)];
}

}  // namespace

void ClearRowRoom(std::int32_t lastRow) {
  // A negative lastRow empties the tables; 31 gives 32 entries, rows 0 to 31.
  const std::size_t rows = lastRow >= 0 ? static_cast<std::size_t>(lastRow) + 1 : 0;
  RoomBelow.assign(rows, 0.0);
  InkAbove.assign(rows, 0.0);
  InkBelow.assign(rows, 0.0);
  LeastHeight.assign(rows, 0.0);
  LeastStep.assign(rows, 0.0);
  InkStep.assign(rows, {-1, 0.0});
  HeadRoom.reset();
}

void SetRowRoomBelow(std::int32_t row, double twips) {
  if (row >= 0 && row < static_cast<std::int32_t>(RoomBelow.size())) RoomBelow[static_cast<std::size_t>(row)] = twips;
}

double RowRoomBelow(std::int32_t row) { return At(RoomBelow, row); }

void SetRowInkReach(std::int32_t row, double above, double below) {
  if (row < 0 || row >= static_cast<std::int32_t>(InkAbove.size())) return;
  InkAbove[static_cast<std::size_t>(row)] = above;
  InkBelow[static_cast<std::size_t>(row)] = below;
}

double RowInkAbove(std::int32_t row) { return At(InkAbove, row); }
double RowInkBelow(std::int32_t row) { return At(InkBelow, row); }

void SetRowInkStep(std::int32_t row, std::int32_t upper, double twips) {
  if (row >= 0 && row < static_cast<std::int32_t>(InkStep.size())) InkStep[static_cast<std::size_t>(row)] = {upper, twips};
}

double RowInkStep(std::int32_t row, std::int32_t upper) {
  if (row < 0 || row >= static_cast<std::int32_t>(InkStep.size())) return 0;
  const auto& [measured, twips] = InkStep[static_cast<std::size_t>(row)];
  // A step measured against row 3 reads as 0 once row 4 is the one above, because it says nothing
  // about that pair.
  return measured == upper ? twips : 0;
}

void SetRowLeastHeight(std::int32_t row, double twips) {
  if (row >= 0 && row < static_cast<std::int32_t>(LeastHeight.size()))
    LeastHeight[static_cast<std::size_t>(row)] = twips;
}

double RowLeastHeight(std::int32_t row) { return At(LeastHeight, row); }

void SetRowLeastStep(std::int32_t row, double twips) {
  if (row >= 0 && row < static_cast<std::int32_t>(LeastStep.size())) LeastStep[static_cast<std::size_t>(row)] = twips;
}

double RowLeastStep(std::int32_t row) { return At(LeastStep, row); }

void SetSystemGap(double twips) { Gap = twips; }
double SystemGap() { return Gap; }

void SetPageHeadRoom(double twips) { HeadRoom = twips; }

double FirstRowDrop(std::int32_t row) {
  if (!HeadRoom) return 0;
  // Ink above of 500 against a head room of 420 drops the row by 80; against 600 the difference is
  // negative and the drop is 0.
  return std::max(0.0, RowInkAbove(row) - *HeadRoom);
}

}  // namespace lor
