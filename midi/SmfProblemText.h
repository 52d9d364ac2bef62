// The words for the user of what is wrong with a Standard MIDI File, shared
// by the MIDI import and the jukebox's player.
#pragma once

#include <string>

#include "midi/SmfReading.h"

namespace lor {

// Why a file cannot be read; `track` (counted from 1) names the track of a
// track problem. Empty for SmfProblem::None.
std::string SmfProblemText(SmfProblem problem, int track);

}  // namespace lor
