#pragma once
// What a score row holds: the checks before rows are removed and before
// trailing blank pages are left out of a print job.

namespace lor {

// A note, rest or mark in a music slot, or lyrics under the row.
bool RowHoldsMusicOrLyrics(int row);
// Any of those, or a bar line.
bool RowHoldsAnySymbol(int row);

}  // namespace lor
