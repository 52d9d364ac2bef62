// Sliding selection: dragging the note tool up or down the row picks the
// degree and octave of the slot under the pointer, as the toolbar keys
// would.
#pragma once

#include <optional>
#include <string>

namespace lor {

// What one slot asks for.
struct SlideChoice {
  std::string degreeKey;  // "a30".."a36"
  std::string octaveKey;  // "" when no octave key is pressed
  int octaveMode = 0;     // the OctaveMode the octave key sets
  bool releaseOctave = false;  // the plain octave: all octave buttons up
};

// Nothing for slots 22..24 (the note line and its neighbours). Slots above
// -3 count as -3, slots below 54 as 54.
std::optional<SlideChoice> SlideChoiceForSlot(int slot);

// Whether a move to slot at height y (twips) with the press at pressY
// slides the selection.
bool SlidingSelectionApplies(int slot, double y, int pressY);

// Presses the keys of the slot's choice through the toolbar dispatcher.
void ApplySlidingSelection(int slot);

}  // namespace lor
