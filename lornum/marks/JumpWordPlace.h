// Where FINE, D.S., D.C. and the segno stand on a numbered page. A word
// stands once a system, over its first shown row (drawn by the first of
// its rows that holds the jump), its right end at the bar line, in the
// type of the piece header's words, clear above the notes under it, the
// bar line's top and a bar number; the segno over the top of its bar line,
// clear above the notes, digits and marks round it. Both stand over the line of an ending's bracket they would meet, so that
// neither the bracket nor its number runs through them. The bar drawing
// draws them there; the room over a row and the piece header keep clear of
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lor {
class Surface;
}

namespace lor::lornum {

struct JumpWordPlace {
  std::string word;
  double left = 0, top = 0;  // twips, the word's box
  double width = 0, height = 0;
};

// The word's font on the current surface.
void SelectJumpWordFont();

// The word of the bar cell in `column` of the row shown at displayIndex
// (tableColumn its column in the page's tables); none for a bar code
// without a word, and where a shown row of the system above holds the
// jump there and has its word.
std::optional<JumpWordPlace> PlaceJumpWord(std::int32_t barCode, std::int32_t column, std::int32_t tableColumn,
                                           std::int32_t displayIndex);

// The text cell's top-left (twips) of the segno glyph, Lorfontw1 at
// `size`, centred on the bar line of `column` at x over its top `barTop`
// on the row shown at displayIndex, risen clear of the notes round it
// (render/staff/StaffSegno.h): on the screen from the glyph atlas, on paper
// from the font on `target`.
struct SegnoPlace {
  double left = 0, top = 0, size = 0;
};
SegnoPlace PlaceSegno(Surface& target, bool paper, std::int32_t column, double x, double barTop,
                      std::int32_t displayIndex);

// The top (twips) of the jump words and segnos over the row shown at
// displayIndex, as the current drawing (screen or paper) sets them; none
// without one. A word stands there when the row is its system's first
// shown row.
std::optional<double> JumpMarksTop(std::int32_t displayIndex);

}  // namespace lor::lornum
