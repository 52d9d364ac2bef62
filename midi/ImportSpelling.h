// MIDI import: which way the notes around each imported note lead its
// spelling (marks/PitchSpelling.h): the chords before and after its own in
// its track, passing over those that hold the same key again (a repeated
// or tied note). Decided for every note of the kept tracks in one pass
// before they are written, so that a chord of many notes costs as many
// steps as it has notes.
#pragma once

#include <vector>

#include "marks/PitchSpelling.h"
#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// Writes the lean of every note of the tracks (MidiEventNode::Lean).
void LeanImportedNotes(std::vector<ImportTrack>& tracks);

// The lean of an imported note, as LeanImportedNotes decided it.
inline SpellingLean ImportedLean(const MidiEventNode& note) { return note.Lean; }

}  // namespace lor
