// MIDI import: which way the notes around an imported note lead it, for
// its spelling (marks/PitchSpelling.h): the chords before and after its
// own in its track, passing over those that hold the same key again (a
// repeated or tied note).
#pragma once

#include "marks/PitchSpelling.h"
#include "midi/MidiEventRing.h"

namespace lor {

// The lean of `key` in the chord whose note with a length is `main`.
SpellingLean ImportedLean(const MidiEventNode& main, int key);

}  // namespace lor
