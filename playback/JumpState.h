// The repeat and jump state that playing builds up: taken repeats and
// jumps, the passes through each run of endings and armed repeat-bar
// signs. Kept across the recompile of a resume, so a repeat already taken
// is not played again.
#pragma once

namespace lor {

void SaveJumpState();
void RestoreJumpState();

}  // namespace lor
