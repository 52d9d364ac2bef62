// Draws one non-empty cell of a visible row by its symbol code: glyphs,
// texts, or a call into the note, bar, arc, row-head and grace drawers.
#pragma once

#include <cstdint>

namespace lor::lornum {

void DrawScoreCell(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t displayRow);

// A staff row without a head cell (a voice switched to staves, a staff
// file's row that never had one) still starts with a treble clef, as the
// staff program gives such a row; the score is left as it is.
void DrawMissingStaffHead(std::int32_t row, std::int32_t displayRow);

}  // namespace lor::lornum
