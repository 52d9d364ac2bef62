// MIDI import onto staves: the two melodies of a staff ("上旋律" and
// "下旋律"). A voice whose notes were parted into an upper and a lower line
// (midi/TrackLinePlan.h) writes them as its staff's two melodies in the
// bars where both have notes: each note in its own voice mode, stems up
// above and down below, each rest above or below the other melody's
// notes. In a bar where one of them rests throughout, the other is the
// staff's only line, written as a lone voice is, and the resting one
// writes nothing; where both rest, the upper one's rests stand for the
// staff.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// Finds the bars in which each track of the import has notes.
void FindImportedMelodyBars(const std::vector<ImportTrack>& tracks, const ImportTiming& timing);
void ForgetImportedMelodyBars();

// The voice mode a node of kept track `track` that starts `tick` ticks
// into the track is written in: its melody's, 0 where it is the staff's
// only line in the bar, -1 for a rest that is not written.
int ImportedMelodyMode(int track, std::int64_t tick);

// The slot a rest of that voice mode takes in the column: on the middle
// line for a lone voice, above the lower melody's notes for the upper
// melody and below the upper melody's for the lower, in a cell left free.
int MelodyRestSlot(int column, int row, int mode);

// After a note of that voice mode was written at `slot`: a rest of the
// other melody in the column that the note would touch moves further
// out, above it or below it.
void MoveRestsClearOf(int column, int row, int mode, int slot);

// A cell of the staff's other melody (or a grace note) holds the slot:
// a note of that voice mode cannot be written there.
bool HeldByOtherMelody(int column, int slot, int row, int mode);

}  // namespace lor
