// Draws one non-empty cell of a visible row by its symbol code: glyphs,
// texts, or a call into the note, bar, arc, row-head and grace drawers.
#pragma once

#include <cstdint>

namespace lor::lornum {

void DrawScoreCell(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t displayRow);

}  // namespace lor::lornum
