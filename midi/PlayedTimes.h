// MIDI import: times as played. A player strikes and lets go of a note a
// few ticks off the sixteenth the music writes it on; before the notes are
// parted into lines and cut into bars, each start and end that lies so
// near a sixteenth goes to it, so that a note struck a little before a
// bar line, or held a little into the next note, is written where it
// stands in the music and not as a sliver tied to it.
#pragma once

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// Moves each start and end of a note of the track (as read: events in the
// order of their times) that lies less than a hundred-and-twenty-eighth
// note from a sixteenth onto that sixteenth, unless the note would then
// end where it starts; the other events stay where they are. Notes struck
// one within a thirty-second of the one before move their starts only
// where all of them lie near one sixteenth (a chord played a little off
// the beat, not a roll, a run or a grace note and its note); a note
// shorter than a thirty-second stays as played, and an end does not move
// past the start of such a note. The sixteenths are counted from
// `gridFrom` ticks after the track's start, where the music begins after
// grace notes that shift the whole piece (LeadingGraceShift); the times
// before it stay as played.
void SnapPlayedTimes(MidiEventRing& track, const ImportTiming& timing, std::int64_t gridFrom = 0);

}  // namespace lor
