// Lornum's per-bar settings.
#pragma once

namespace lor::lornum {

// Copies the set of the bar cell into Settings when the set is marked used
// and returns 1, else 0. mode 0: the player (programs are sent); 1: the
// compilers and the first system's drawing; 3: drawing a bar cell (only the
// voices up to the row's own).
int ApplySettingsSet(int column, int slot, int row, int mode);

}  // namespace lor::lornum
