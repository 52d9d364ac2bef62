// On paper every staff row keeps room for the ink it draws beyond its
// staff: the row shown under it stands at least far enough below for its
// ink above (high stems, ledger lines, a tuplet's bracket) to clear this
// row's ink below wherever the two lie over one another across the page,
// however closely a page's rows are pressed.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Sets the least step (RowRoom.h) of the display rows first ..
// first + count - 1 from the row shown before each.
void KeepPrintedInkApart(std::int32_t firstDisplayRow, std::int32_t count);

}  // namespace lor::lorstaff
