// Lorstaff's beats of a duration code (DurationCodeToBeats): the same
// table on every row, the 64th note a sixteenth of a beat.
#include "core/Helpers.h"

#include "core/ScoreGrid.h"

namespace lor {

float DurationCodeToBeats(int column, int slot, int row) {
  switch (ScoreGrid.Get(column, slot, row).ValueCode) {
    case 3: return 4;
    case 4: return 3;
    case 6: return 2;
    case 12: return 1;
    case 24: return 0.5f;
    case 48: return 0.25f;
    case 96: return 0.125f;
    case 192: return 0.0625f;
    default: return 1;
  }
}

}  // namespace lor
