// Paints the glyph whose code stands in CursorId, centred on a point in
// twips: from the glyph atlas on the screen, as a font character on the
// print target. Code 81 is a drawn line (duration underlines and dashes).
#pragma once

#include <cstdint>

namespace lor::lornum {

// Shifts move one glyph: screen pixels for the music and small-digit
// codes, twips (x) and slots (y) for the line code 81. Both are set back
// to 0 before returning. Codes without a character (256..1020 and any code
// whose character would lie outside 0..255) draw nothing.
void DrawGlyph(std::int32_t x, std::int32_t y, double& shiftX, double& shiftY);

// The same without shifts.
void DrawGlyph(std::int32_t x, std::int32_t y);

}  // namespace lor::lornum
