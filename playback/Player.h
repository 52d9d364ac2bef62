// The score player: a polling loop that yields to the window on every
// pass and sends the compiled score on the MIDI output.
#pragma once

namespace lor {

// Plays the compiled score: a fresh start, or a resume when PlayControl is
// 2. Returns when a stop or pause is requested (PlayControl 5) or when the
// piece has ended (PlayStatus 1).
void PlayScore();

// Prepares a fresh start from the row named in the start box.
void ResetPlayState();

// True while PlayScore runs; commands that would replace or resize the
// score must refuse then.
bool PlayerRunning();

}  // namespace lor
