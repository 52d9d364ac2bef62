// The duration-check key a24, also run by the Tools menu, and the arming
// of the symbol tools.
#pragma once

namespace lor {

// Switches the red marking of bars with a wrong duration on or off,
// recompiles and redraws.
void ToggleDurationCheck();

// Arms the tool of a symbol key (notes, rest, accidentals, marks, bar and
// repeat kinds, the key signature, the erasers) without the key's dialog.
// False for any other key.
bool ArmSymbolTool(int key);

}  // namespace lor
