// How Lorstaff compiles and plays: numbered lines of a staff score play
// their beat-group notes too, every voice keeps its own key, arcs are
// always read through their marks, staff notes take their octave from the
// clef alone and percussion notes keep the keys the compiler gave them.
#include "playback/PlaybackEdition.h"

namespace lor {

const PlaybackEdition& ThisPlaybackEdition() {
  static const PlaybackEdition edition{
      .BeatGroupCodesAreNotes = true,
      .CopyScoreKeyToVoices = false,
      .NumberedSlurCells = false,
      .StaffNotesTakeOctaveShift = false,
      .MapNumberedDrumKeys = false,
      .SendPansAtStart = false,
  };
  return edition;
}

}  // namespace lor
