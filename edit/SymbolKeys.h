// The duration-check key a24, also run by the Tools menu.
#pragma once

namespace lor {

// Switches the red marking of bars with a wrong duration on or off,
// recompiles and redraws.
void ToggleDurationCheck();

}  // namespace lor
