// Lornum's row-head and column geometry and the vertical steps of its
// rows, behind the conversions of render/Coordinates.h.
#pragma once

#include <cstdint>

namespace lor::lornum {

std::int32_t ColumnWidthVariant();
std::int32_t HeaderBase();
double HeaderWidth(std::int32_t row);
// Whether any note column of the row is drawn off its place (see
// AccidentalRoom.h).
bool RowHasNudgedColumns(std::int32_t row);

std::int32_t FractionalSlotToY(double slot, std::int32_t rowOffset);
std::int32_t RowCentreSlotOffset(std::int32_t rowOffset);
std::int32_t RowCentreSlot(std::int32_t displayRow);

}  // namespace lor::lornum
