// MIDI import: the cleaning passes of the track analysis. Each turns one
// track's ring, step by step, into a line of sounding notes (kind 1; a
// zero-length note is a chord tone of the note after it) and rests (kind
// 8) whose lengths a score can show. They walk the ring from the node
// after the head until they come back to it, and never remove the head.
#pragma once

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// `FoldLeadingEvents`: the time before the track's first note (the head's
// ticks and every event before that note) becomes one rest.
void FoldLeadingEvents(MidiEventRing& track);

// `FoldOtherEvents`: every node of kind 0 (controllers, programs, pitch
// bends, meta and system events) goes; its ticks go to the node before it.
void FoldOtherEvents(MidiEventRing& track);

// `MergeToStandardLengths`: a note played a little short takes from the
// silence after it what brings it up to its written length (the next
// standard value, else the next sixteenth); the rest of the silence stays
// a rest; the note keeps what it took (`Filled`), so that the rest can be
// found where the note stopped sounding. Two rests of one key become one
// when together they make a standard length.
void MergeToStandardLengths(MidiEventRing& track, const ImportTiming& timing);

// `CollapseChordRuns`: notes that start within a thirty-second of each other
// (a spread chord) become chord tones of the last of them.
void CollapseChordRuns(MidiEventRing& track, const ImportTiming& timing);

// `AbsorbOverlappingOffs`: the end of an earlier note that overlaps a short
// note, and the note-off of a zero-length note, go to the note before them.
void AbsorbOverlappingOffs(MidiEventRing& track, const ImportTiming& timing);

// `DropZeroLengthOffs`: every note end or rest of no length goes.
void DropZeroLengthOffs(MidiEventRing& track);

// `AbsorbShortGaps`: a gap shorter than a quarter after a note shorter than a
// sixteenth is given to the note, unless the note is as long as one value.
void AbsorbShortGaps(MidiEventRing& track, const ImportTiming& timing);

// `TrackHasNotes`: the track holds a sounding note.
bool TrackHasNotes(const MidiEventRing& track);

}  // namespace lor
