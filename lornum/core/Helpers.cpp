// Lornum's bodies of the helpers whose edition differs: the beats of a
// duration code (numbered rows count the 64th as a beat), and the staff
// bar-line scan that numbered scores do without.
#include "core/Helpers.h"

#include "core/ScoreGrid.h"

namespace lor {

float DurationCodeToBeats(int column, int slot, int row) {
  switch (ScoreGrid.Get(column, slot, row).ValueCode) {
    case 3: return 4;
    case 4: return 3;
    case 6: return 2;
    case 24: return 0.5f;
    case 48: return 0.25f;
    case 96: return 0.125f;
    case 192: return IsStaffLine(row) ? 0.0625f : 1.0f;
    default: return 1;
  }
}

}  // namespace lor
