// What the two editions' performance compilers and players do differently.
// Everything else of compiling and playing a score is shared.
#pragma once

namespace lor {

struct PlaybackEdition {
  // Codes 1, 2 and 3 (the first, inner and last note of a beat group on a
  // numbered line) are compiled and played like the other numbered notes.
  bool BeatGroupCodesAreNotes = false;
  // Each voice's first row takes the key cell of row 0 before it is compiled.
  bool CopyScoreKeyToVoices = false;
  // Slur cells (30, 31) on a numbered line open and close the slur
  // themselves; otherwise they are read through their arc marks everywhere.
  bool NumberedSlurCells = false;
  // A percussion voice's numbered notes are mapped onto drum keys when loaded.
  bool MapNumberedDrumKeys = false;
  // A fresh start sends every voice's pan.
  bool SendPansAtStart = false;
};

// Each program defines this: lornum/playback/PlaybackEdition.cpp, lorstaff/playback/PlaybackEdition.cpp.
const PlaybackEdition& ThisPlaybackEdition();

}  // namespace lor
