// MIDI import, numbered notation: where a note's sign or grace digits need
// a column of their own. A sign stands left of its digit, grace digits in
// the column before it; one column after a note, rest or bar line (a
// sixteenth after a sixteenth, the first note of a bar) leaves them no
// room, so such a note gets one more column before it, as a bar line has,
// and the bars move to later lines to make way (FitRoomIntoLines).
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor::lornum {

// The track positions, in rising order, of the chords that hold a tone
// with a sign (once the bar's accidentals are settled) or have grace notes,
// standing closer than two columns to what is written before them.
std::vector<std::int64_t> FindNumberedAccidentalRoom(const std::vector<ImportTrack>& tracks);

}  // namespace lor::lornum
