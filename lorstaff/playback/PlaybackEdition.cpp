// How Lorstaff compiles and plays: numbered lines of a staff score play
// their beat-group notes too, every voice keeps its own key, arcs are
// always read through their marks and percussion notes keep the keys the
// compiler gave them.
#include "playback/PlaybackEdition.h"

namespace lor {

const PlaybackEdition& ThisPlaybackEdition() {
  static const PlaybackEdition edition{
      .BeatGroupCodesAreNotes = true,
      .CopyScoreKeyToVoices = false,
      .NumberedSlurCells = false,
      .MapNumberedDrumKeys = false,
      .SendPansAtStart = false,
  };
  return edition;
}

}  // namespace lor
