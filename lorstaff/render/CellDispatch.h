// Lorstaff's drawing of one occupied cell of the staff page by its kind
// (its SymbolCode): the glyph the redraw chooses for numbered notes, the
// palette symbols and the second music font, staff notes through the
// shared staff drawers, row heads, clef marks, articulations, numbered
// notes with their octave dots and duration lines, grace groups, text
// objects, the role-coded beam groups and the two-point span marks.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// The cell and where it is drawn: its grid position, its display row and
// its point in twips.
struct CellPoint {
  std::int32_t column = 0;
  std::int32_t slot = 0;
  std::int32_t row = 0;
  std::int32_t displayRow = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The glyph of the music font that a mark cell of the code draws centred
// on its cell's point (an articulation, the fermata, a palette symbol); 0
// for a cell drawn otherwise.
std::int32_t MarkGlyphOfCode(std::int16_t code);

// Draws the cell; true when it was a text object with words, after which
// a failure is taken for a text error rather than a missing font.
bool DrawStaffPageCell(const CellPoint& p);

}  // namespace lor::lorstaff
