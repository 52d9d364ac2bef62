// The play, pause and replay keys of the main window (a3, a5, a6).
#pragma once

namespace lor {

// a3: compiles and plays the score from the start box's row; pressed while
// playing or paused, stops.
void PlayOrStop();
// a5: pauses while playing; continues after a pause where it stopped, with
// the repeats and jumps already taken kept as they were.
void PauseOrResume();
// a6: while paused, shows the latest checkpoint (each further press the one
// before it); the next resume continues from the checkpoint shown.
void ReplayFromCheckpoint();

// True from the play key until stop or the end of the piece, paused
// included.
bool PlaySessionOpen();

}  // namespace lor
