// Underlines of the note groups on a numbered row of the staff page
// (`DrawGroupUnderlines`): the notes of a group (SymbolCode 1 first,
// 3 inner, 2 last, on slot 23) joined by the lines their duration codes on
// slot 24 ask for (64 one line, 65 two, 66 three), with partial lines where
// a neighbour has fewer.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Draws the lines of the group that closes at the column, on the score
// canvas and, while printing, on the print target as well. Nothing when
// its first note lies more than 25 columns back or behind a note of
// another group.
void DrawGroupUnderlines(std::int32_t row, std::int32_t column, std::int32_t slot, std::int32_t displayRow);

}  // namespace lor::lorstaff
