// Lornum's row-head and column geometry behind the conversions of
// render/Coordinates.h.
#pragma once

#include <cstdint>

namespace lor::lornum {

std::int32_t ColumnWidthVariant();
std::int32_t HeaderBase();
double HeaderWidth(std::int32_t row);

}  // namespace lor::lornum
