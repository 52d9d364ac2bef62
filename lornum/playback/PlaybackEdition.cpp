// How Lornum compiles and plays: beat-group codes are drawing marks, the
// score's key travels to every voice, numbered slurs are cells of their
// own and percussion voices map their numbered notes onto drum keys.
#include "playback/PlaybackEdition.h"

namespace lor {

const PlaybackEdition& ThisPlaybackEdition() {
  static const PlaybackEdition edition{
      .BeatGroupCodesAreNotes = false,
      .CopyScoreKeyToVoices = true,
      .NumberedSlurCells = true,
      .MapNumberedDrumKeys = true,
      .SendPansAtStart = true,
  };
  return edition;
}

}  // namespace lor
