// The writes to the score that a page of the shown rows needs before it
// is drawn or measured: bar numbers, a head cell for a row without one,
// the row-start bar, bar marks spread over their system and tuplet counts;
// then, while pages are drawn or laid out, the spacing of their systems.
// They are the same at every redraw, so a page comes out the same
// whichever pages were drawn before it.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Prepares the display rows first .. first + count - 1.
void PreparePageRows(std::int32_t first, std::int32_t count);

}  // namespace lor::lorstaff
