// Lornum's row-head and column geometry behind the conversions of
// render/Coordinates.h.
#pragma once

#include <cstdint>

namespace lor::lornum {

double HeaderWidth(std::int32_t row);
// Whether any note column of the row is drawn off its place (see
// AccidentalRoom.h).
bool RowHasNudgedColumns(std::int32_t row);

}  // namespace lor::lornum
