// MIDI import: which way the notes around each imported note lead its
// spelling (marks/PitchSpelling.h): where its line goes in the chord after
// its own and came from in the chord before (a single note's line goes to
// the nearest key, a chord note's to the note of the same place from the
// top or the bottom), passing over chords that hold it again (a repeated
// or tied note). A line that goes on by a whole step to a note of the key
// puts the note on the letter next to it (D-flat E-flat), unless it then
// turns to the note between (C-sharp E-flat D). A note approached by a
// semitone and left by a leap the same way is not spelled for its approach
// alone, and a pitch keeps its first spelling within its bar unless two
// notes led by their own lines go opposite ways (A-flat G, then G-sharp
// A). Where the music plainly lies in another key than the signature's
// (midi/MusicKeys.h), a note that key spells one way only is written on
// its letter (A-sharp, not B-flat, in a passage in B minor under one
// flat); the two melodies of a staff are spelled apart where they sound
// together (midi/MelodySpellingApart.h). Decided for every note of the
// kept tracks in one pass before they are written, so that a chord of
// many notes costs as many steps as it has notes.
#pragma once

#include <vector>

#include "marks/PitchSpelling.h"
#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// Writes the lean of every note of the tracks (MidiEventNode::Lean), for
// notes spelled in the key of `keySharps`.
void LeanImportedNotes(std::vector<ImportTrack>& tracks, int keySharps);

// The lean of an imported note, as LeanImportedNotes decided it.
inline SpellingLean ImportedLean(const MidiEventNode& note) { return note.Lean; }

}  // namespace lor
