// MIDI import: rolled chords. A player who rolls a chord strikes its tones
// one after another, a few ticks apart, and lets them go together; the
// score writes such a chord as one chord of its full length, struck with
// its first tone.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/SoundingNotes.h"

namespace lor {

// Strikes every rolled chord of the notes (in the order of their starts,
// ending at `ends`) with its first tone: a note that starts within
// `together` ticks after a tone of a chord that still sounds, ends within
// `together` of that chord's first tone and lies within an octave of its
// latest tone, is a tone of it and starts where that tone does, unless it
// starts clearly after the chord's first tone where a note begun before
// the chord, nearer it than the chord's latest tone, ends. `notes`,
// and `ends` with them, stay in the order of their starts. True when a
// start moved.
bool StrikeRolledChords(std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends, std::int64_t together);

}  // namespace lor
