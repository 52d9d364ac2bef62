// MIDI import onto staves: where each imported note is written, its slot
// under the voice's clef and the imported key with the sign it needs
// against the key, and the octave it is written in. A passage that would
// need more than four ledger lines is written an octave nearer the staff,
// as an engraver writes it under an octave line: "8va" over music written
// an octave lower than it sounds, "8vb" under music written higher. Each
// of its notes carries the octave mark that plays it where it sounds, and
// the page draws the marks of a passage as one line.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "midi/ImportSpelling.h"
#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

struct StaffTone {
  int slot = 0;
  int accidental = 0;     // a sharp, natural or flat where the key's own note is not the one played
  std::int16_t mark = 0;  // the octave mark written above the note, or 0
};

// Where a key stands on the staff; a key beyond it an octave nearer, with
// its octave mark; nothing for a key that fits neither way.
std::optional<StaffTone> StaffToneOf(int clef, int keySharps, int key, SpellingLean lean);

// Works out, before the import's walks, which passages of the tracks are
// written under an octave line; forgets the tones of the import before.
// Each line is written in the clef of its row (ImportedClefOfRow).
void PrepareImportedTones(const std::vector<ImportTrack>& tracks);

// Once the lines are known (ImportTiming.Stops): the clef of each line of
// each voice (MidiImport.RowClefs). A voice keeps its clef (VoiceKeyCodes)
// but on a line where some note would stand more than four ledger lines
// beyond its staff even an octave nearer, and the other of the treble and
// bass clefs brings the line's farthest note nearer: that line takes the
// other clef, as an engraver changes clef for a passage an octave line
// cannot bring near the staff. True when some line takes the other clef.
bool ChooseImportedRowClefs(const std::vector<ImportTrack>& tracks);

// The clef of a staff row of the voice: its line's, else the voice's.
int ImportedClefOfRow(int voice, int row);

// A chord whose notes stand from slot `top` down to `bottom` is written
// where it sounds, under no octave line.
bool StandsWithoutALine(int top, int bottom);

// The slots a note written under clef `from` moves by to stand for the
// same letter and octave under clef `to`: 0 for one clef, 12 from the bass
// clef to the treble clef.
int SlotsBetweenClefs(int from, int to);

// Writes the clef of a staff row its line takes into the row's head cell,
// where it is not the voice's.
void WriteImportedRowClef(int row);

// The tone of the imported note `note` of the chord whose note with a
// length is `main`, in the octave its passage is written in.
std::optional<StaffTone> ImportedToneOf(int clef, const MidiEventNode& main, const MidiEventNode& note);

// After the import: what it kept of its notes' tones.
void ForgetImportedTones();

// The slot a chord's note's octave mark is written in: two slots above the
// note, or the one slot above it where the chord's next note up stands
// two slots above; `above` is the slot of that next note, or a slot above
// the staff's top when there is none. 0 when the note's next one up is a
// step away and no slot is left for the mark.
int OctaveMarkSlot(int slot, int above);

}  // namespace lor
