// Lornum's helpers that look at the page layout: the head columns and the
// rows drawn.
#pragma once

#include <optional>

namespace lor::lornum {

// -1 when the grid row shown at the display row lies in the first system
// and its voice is numbered.
int IsFirstSystemNumberedRow(int displayRow);
// SymbolCode of the last clef-like cell (14, 15, 123, 8, 9) in the head
// columns, slots 17..30; nothing when there is none.
std::optional<int> StaffHeaderClefCode(int row);

}  // namespace lor::lornum
