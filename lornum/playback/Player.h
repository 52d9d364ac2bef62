// Lornum's player state.
#pragma once

namespace lor::lornum {

// Prepares a fresh start from the row named in the start box.
void ResetPlayState();

}  // namespace lor::lornum
