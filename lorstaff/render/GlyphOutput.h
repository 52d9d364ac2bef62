// Lorstaff's glyph output: one symbol of the staff page centred on a point
// in twips, on the score canvas or, while printing, on the print target.
// Besides the music font's characters it draws the digits of numbered
// notes (34..43), the small digits (235..242), the drum cross (30), the
// short line of duration underlines (81) and the characters of the second
// music font (codes 1021 and up, character code - 987).
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Draws the glyph and leaves its code in CursorId, the redraw's glyph
// register. The offsets move this glyph only: for the line code 81 offsetX
// is twips to the right and offsetY slots down; for the music and small
// digit codes they are screen pixels of 15 twips to the left and up. The
// digits, the cross and the second font are never moved.
void DrawGlyph(std::int32_t code, double x, double y, double offsetX = 0, double offsetY = 0);

}  // namespace lor::lorstaff
