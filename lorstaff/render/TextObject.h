// Text objects of the staff page (cell kind 90): free words in a font of
// their own, centred on their cell. The cell text is the words, then face,
// bold, italic and size in points, each field closed by "~".
#pragma once

#include <cstdint>
#include <string>

namespace lor::lorstaff {

// Draws the words line by line (at most twelve lines) on the score canvas,
// or while printing on the print target; on the screen a small circle marks
// the point unless control marks are hidden. True when there were words to
// draw.
bool DrawTextObject(const std::string& text, std::int32_t x, std::int32_t y);

}  // namespace lor::lorstaff
