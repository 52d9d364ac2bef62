// The player's start state.
#pragma once

namespace lor {

// Prepares a fresh start from the row named in the start box.
void ResetPlayState();

}  // namespace lor
