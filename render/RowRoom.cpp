#include "render/RowRoom.h"

#include <vector>

namespace lor {

namespace {

std::vector<double> RoomBelow;

}  // namespace

void ClearRowRoom(std::int32_t lastRow) {
  RoomBelow.assign(lastRow >= 0 ? static_cast<std::size_t>(lastRow) + 1 : 0, 0.0);
}

void SetRowRoomBelow(std::int32_t row, double twips) {
  if (row >= 0 && row < static_cast<std::int32_t>(RoomBelow.size())) RoomBelow[static_cast<std::size_t>(row)] = twips;
}

double RowRoomBelow(std::int32_t row) {
  if (row < 0 || row >= static_cast<std::int32_t>(RoomBelow.size())) return 0;
  return RoomBelow[static_cast<std::size_t>(row)];
}

}  // namespace lor
