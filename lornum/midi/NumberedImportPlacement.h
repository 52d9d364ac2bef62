// MIDI import, numbered notation (`PlaceImportedNoteNumbered`,
// `PlaceImportedRestNumbered`): a note as its degree in the import's key
// with an octave mark in the slot above, a chord as its tones lowest first
// in the chord slots 23, 17, 11 and 5, a rest as degree 128; the length as
// the note's value and dots.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImport.h"

namespace lor::lornum {

// The keys of a chord the rows cannot write: beyond the degrees' octaves,
// or past the four chord slots.
struct ChordNotesLeftOut {
  int outOfRange = 0;
  int beyondSlots = 0;
};

// The notes of a chord as the chord slots take them, one a key, lowest
// first; of more than four the lowest and the three highest, so the bass
// and the melody stay. The keys left out are counted in `leftOut`.
std::vector<const MidiEventNode*> ChordNotes(const ImportedChord& chord, ChordNotesLeftOut* leftOut = nullptr);

// A pickup's bar shows only its own music, as the staves write it: the
// beats put before a pickup shorter than a bar are left out, and the rows
// begin at the track position of the pickup's first beat (0 without one).
bool LeftOutBeforePickup(const MidiEventNode& rest);
std::int64_t NumberedFirstPosition();

void PlaceImportedNoteNumbered(const ImportedChord& chord, int track);
void PlaceImportedRestNumbered(const MidiEventNode& rest, int track);

}  // namespace lor::lornum
