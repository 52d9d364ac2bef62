// Moving every symbol of one row's note columns one slot up or down. The
// row head and the bar cells stay. Each shift is one undo step; when a
// symbol at the row's edge (slot -3 going up, slot 44 going down) would be
// pushed out, the user is asked first.
#pragma once

namespace lor {

void ShiftRowsUp(int row);
void ShiftRowsDown(int row);

}  // namespace lor
