// Extra room below a grid row: what its lyrics need beyond the room every
// row leaves them. The row shown next stands lower by as much. An edition
// that lays it out does so before every page redraw and before the page
// breaks; it is never saved. Rows nobody set have none.
#pragma once

#include <cstdint>

namespace lor {

// Forgets every row's room and makes room for rows 0..lastRow.
void ClearRowRoom(std::int32_t lastRow);
void SetRowRoomBelow(std::int32_t row, double twips);
// Twips; 0 for rows outside the score.
double RowRoomBelow(std::int32_t row);

}  // namespace lor
