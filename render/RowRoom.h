// Extra room below a grid row: what its lyrics need beyond the room every
// row leaves them. The row shown next stands lower by as much. And how far
// a row's ink reaches above and below its note line where it needs room
// above it (a row of tall chords): such a row stands low enough for its ink
// to clear the ink of the row shown before it. And the least height a row
// is shown with, where a mark between it and the row shown before it (a
// fermata) needs more room than the rest of its ink. An edition that lays them
// out does so before every page redraw and before the page breaks; they
// are never saved. Rows nobody set have none.
#pragma once

#include <cstdint>

namespace lor {

// Forgets every row's room and makes room for rows 0..lastRow.
void ClearRowRoom(std::int32_t lastRow);
void SetRowRoomBelow(std::int32_t row, double twips);
// Twips; 0 for rows outside the score.
double RowRoomBelow(std::int32_t row);
// Twips above and below the note line, the room kept clear above
// included; `above` 0 for a row that needs no room above.
void SetRowInkReach(std::int32_t row, double above, double below);
double RowInkAbove(std::int32_t row);
double RowInkBelow(std::int32_t row);
// Twips from the note line of the row `upper`, shown before it, to the
// row's own at which the two rows' ink clears where it stands over each
// other, for a row of tall ink: it then stands that far from `upper`
// instead of as far as the two rows' whole reaches add up to. 0 for none,
// or while another row is shown before it.
void SetRowInkStep(std::int32_t row, std::int32_t upper, double twips);
double RowInkStep(std::int32_t row, std::int32_t upper);
// Twips from the note line of the row shown before it; 0 for none.
void SetRowLeastHeight(std::int32_t row, double twips);
double RowLeastHeight(std::int32_t row);

// Twips at least from the note line of the row shown before it to the
// row's own, however the bands of the two rows share the distance: the
// room their ink needs on paper. 0 for none.
void SetRowLeastStep(std::int32_t row, double twips);
double RowLeastStep(std::int32_t row);

// While a print job presses its pages, systems of several staves stand
// further apart than the staves of one: twips more between a system's
// last row and the next system's first than between two rows of a system.
// ClearRowRoom keeps it; 0 when no job sets it.
void SetSystemGap(double twips);
double SystemGap();

// A page with a head over its first row (a title over the rows of every
// page): twips from the note line of the page's first row, laid out at the
// base spacing, up to the bottom of the head's ink. Until it is set (and
// after ClearRowRoom) the page has no head.
void SetPageHeadRoom(double twips);
// How much lower than a base-spacing row the row stands when it is the
// first of the page: as far as its ink above (RowInkAbove) would reach
// into the page's head; 0 without a head.
double FirstRowDrop(std::int32_t row);

}  // namespace lor
