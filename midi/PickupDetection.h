// The start beats of a MIDI import left at "缺省" in the options window
// ("选择MIDI特性"): a file whose music begins with a pickup and no rest
// before it would get every bar line early by the pickup's length.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// The empty beats (of the metre's note value, `unitTicks` long, `unitsPerBar`
// a bar) that put a pickup before the first bar line: in each track the
// notes that start on a beat are weighed by how long they last until the
// track's next note starts; a track votes with its notes for a later beat
// that clearly outweighs the first, or for the first when it clearly
// outweighs every other, and an even track does not vote. When a beat other than the
// bar's first wins more votes than the first, and bar lines there cut
// fewer notes (or as few, while a part enters on that beat after the
// others began), that beat is where the file's bars begin. 0 when the first
// beat holds its own or there are too few notes to tell.
std::int32_t PickupCompletionBeats(const std::vector<ImportTrack>& tracks, std::int32_t unitsPerBar,
                                   std::int64_t unitTicks);

}  // namespace lor
