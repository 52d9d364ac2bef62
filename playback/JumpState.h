// The repeat and jump state that playing builds up: taken repeats and
// jumps, pass counts, armed repeat-bar signs and the pass counters of jump
// marks. Kept across the recompile of a resume, so a repeat already taken
// is not played again.
#pragma once

namespace lor {

void SaveJumpState();
void RestoreJumpState();

}  // namespace lor
