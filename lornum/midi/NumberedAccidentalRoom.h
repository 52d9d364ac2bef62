// MIDI import, numbered notation: where a note's sign needs a column of
// its own. A sign stands left of its digit; one column after a note, rest
// or bar line (a sixteenth after a sixteenth) leaves it no room, so such a
// note gets one more column before it, as a bar line has, and the bars
// move to later lines to make way (FitRoomIntoLines).
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor::lornum {

// True when a tone of the MIDI key is written with a sign in the import's key.
bool ToneWrittenWithSign(int key);

// The track positions, in rising order, of the chords that hold a tone
// with a sign (once the bar's accidentals are settled) standing closer than
// two columns to what is written before them.
std::vector<std::int64_t> FindNumberedAccidentalRoom(const std::vector<ImportTrack>& tracks);

}  // namespace lor::lornum
