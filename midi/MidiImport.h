// The MIDI-file import after reading: the driver (`ImportMidiToScore`), the
// voice set-up and the writing of the tracks into the score, which each
// program does its own way, and the staff placement both programs share.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// Each program defines this: lornum/midi/ImportDriver.cpp, lorstaff/midi/ImportDriver.cpp.
// Analyses the tracks read into MidiImport and writes them as the new
// score; false, with the score left as it was, when no track holds notes
// to import (the user has been told).
bool ImportMidiToScore();

// Each program defines this: lornum/midi/ImportDriver.cpp, lorstaff/midi/ImportDriver.cpp.
// One voice per kept track: count, tempo, programs, key and clefs.
void SetUpImportVoices();

// Each program defines this: lornum/midi/ImportDriver.cpp, lorstaff/midi/ImportDriver.cpp.
// Writes every kept track into its voice.
void ConvertMidiTracks();

// A note with the chord tones that start with it: the zero-length notes
// before it in its track.
struct ImportedChord {
  std::vector<const MidiEventNode*> Tones;  // chord tones, the earliest first
  const MidiEventNode* Main = nullptr;      // the note with a length
};

// The staff placement (midi/StaffImportPlacement.cpp).
// Writes a chord of kept track `track` as staff notes at the track's position.
void PlaceImportedNote(const ImportedChord& chord, int track);

// Writes a rest node of kept track `track` as a staff rest.
void PlaceImportedRest(const MidiEventNode& rest, int track);

// Writes a bar line at a track position of kept track `track`.
void PlaceImportedBarLine(std::int64_t position, int track);

// True when a note the staff writes with an accidental follows a note or
// rest shorter than an eighth (or a part of a triplet) in its track: its
// accidental needs more room than two columns a sixteenth leave.
bool AccidentalFollowsShortNote(const ImportTiming& timing, const std::vector<ImportTrack>& tracks);

// The track positions, in order and each once, of the chords (at the
// timing's columns a sixteenth) that are written with an accidental and
// stand less than three columns after the note, rest or bar line before
// them in their track: one more column before each lets the sign stand
// clear.
std::vector<std::int64_t> FindAccidentalRoom(const std::vector<ImportTrack>& tracks);

// Before the tracks are written on staves: the columns a sixteenth and
// the room before accidentals (MidiImport.Timing), so that heads and signs
// stand clear of what comes before them.
void ChooseStaffImportColumns();

// The stems of each staff chord, and of each beam group as a whole, turn
// to the side of its note farthest from the middle line: a row's as soon
// as its track has moved on to a later row (its notes and bar groups are
// final then, and its cells were just written; its accidentals are
// settled then too), and once every track is written, those of each
// track's last row.
void SetImportedStemDirections();

}  // namespace lor
