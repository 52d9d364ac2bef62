// The score player: a polling loop that yields to the window on every
// pass and sends the compiled score on the MIDI output.
#pragma once

#include <cstdint>

namespace lor {

// Plays the compiled score: a fresh start, or a resume when PlayControl is
// 2. Returns when a stop or pause is requested (PlayControl 5) or when the
// piece has ended (PlayStatus 1).
void PlayScore();

// How many PlayScore calls are running (a resume runs inside a pause).
inline std::int32_t PlayerRunDepth = 0;
// True while PlayScore runs; commands that would replace or resize the
// score must refuse then.
inline bool PlayerRunning() { return PlayerRunDepth > 0; }

}  // namespace lor
