// MIDI import onto staves: a bar too crowded for one system runs on to the
// next, and where no place of the bar lets every staff's values end with
// the system, the rest or note that runs on over the break is written in
// two parts, a rest each side or a note tied over, so that every staff's
// part of the bar lasts the same on each system and all staves keep time.
#pragma once

#include <vector>

#include "midi/MidiImportState.h"
#include "midi/StaffImportLayout.h"

namespace lor {

// Cuts the values of the tracks that run over a system break inside a bar
// of the laid-out stops (`events` the layout was made from, for its bar
// lines). True when some value was cut.
bool CutValuesAtLineBreaks(std::vector<ImportTrack>& tracks, const std::vector<ImportColumnStop>& stops,
                           const std::vector<StaffLayoutEvent>& events);

}  // namespace lor
