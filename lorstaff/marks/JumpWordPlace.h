// Where FINE, D.S. and D.C. stand on a staff page (DrawBarCell's jump
// words): under the last staff of their bar line's group, beginning left
// of the bar line, in the text face at ten points. Where the stems, heads,
// flags, beams, ledger lines, digits with their octave dots or marks
// (a dynamic, a fermata, a wedge) of the columns round it reach down to
// it, it stands lower, a blank under their ink, still at its bar line.
// The verse under its row and the row shown under it make room for it
// (lorstaff/render/RowInk.h, render/staff/MarkRoom.h).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Surface.h"

namespace lor::lorstaff {

struct StaffJumpWord {
  const char* word = nullptr;
  double left = 0, top = 0;  // twips, the text cell's top-left
  InkBox ink;                // twips on the page
};

// The words' font on a surface.
void SelectJumpWordFont(Surface& target);

// The word of the bar cell (code, column, row) whose group's line, at x0,
// ends at `barBottom` on the row shown at displayIndex, on the screen or on
// paper (`target` the print target, where it is measured).
std::optional<StaffJumpWord> PlaceStaffJumpWord(Surface& target, bool paper, std::int16_t code, std::int32_t column,
                                                std::int32_t row, std::int32_t displayIndex, double x0,
                                                double barBottom);

// The ink of the words standing under the grid row shown at the display
// row, as the current drawing (screen or paper) sets them: the words of
// its bar cells where the row is the last of its staff group.
void JumpWordsInkUnder(std::int32_t row, std::int32_t displayRow, std::vector<InkBox>& inks);

}  // namespace lor::lorstaff
