// The MIDI-file import after reading: the driver (`ImportMidiToScore`), the
// voice set-up and the writing of the tracks into the score, which each
// program does its own way, and the staff placement both programs share.
#pragma once

#include <cstdint>
#include <vector>

#include "marks/PitchSpelling.h"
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

// The keys of the grace notes played before a chord, in the order played
// (midi/GraceNotes.h), and the lean of each one's spelling: toward the
// next grace note, or the chord's note after the last.
std::vector<int> GraceKeysOf(const ImportedChord& chord);
SpellingLean GraceLean(const std::vector<int>& graces, std::size_t k, int mainKey);

// The staff placement (midi/StaffImportPlacement.cpp).
// Writes a chord of kept track `track` as staff notes at the track's position.
void PlaceImportedNote(const ImportedChord& chord, int track);

// Writes a rest node of kept track `track` as a staff rest.
void PlaceImportedRest(const MidiEventNode& rest, int track);

// Writes a bar line (or another bar code) at a track position of kept
// track `track`.
void PlaceImportedBarLine(std::int64_t position, int track, std::int16_t code);

// Before the tracks are written on staves: the bars in which each of a
// staff's two melodies plays (midi/StaffMelodies.h), and the column of
// every track position (MidiImport.Timing.Stops,
// midi/StaffImportLayout.h), so that heads, signs and grace notes stand
// clear and lines end with a bar line;
// with `spacedOnPage`, for a program that spaces its systems on the page,
// the bars a line the page's spacing holds, the columns only in order.
void ChooseStaffImportColumns(bool spacedOnPage = false);

// The stems of each staff chord, and of each beam group as a whole, turn
// to the side of its note farthest from the middle line: a row's as soon
// as its track has moved on to a later row (its notes and bar groups are
// final then, and its cells were just written; its accidentals are
// settled then too), and once every track is written, those of each
// track's last row.
void SetImportedStemDirections();

}  // namespace lor
