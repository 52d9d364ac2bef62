// MIDI import: the lines of a track. A voice of the score plays one line
// of chords, each chord's notes sounding together for the chord's length,
// so a track whose notes sound together without starting and ending
// together (a bass held under a run, the notes of a chord that end one
// after the other, two voices on one staff) cannot be one voice: each note
// would take the length of what sounds with it. Its notes are parted into
// lines in which they follow one another or sound as chords, and every
// line after the first becomes a voice of its own, after its track's, so
// that every note keeps its pitch, its start and its length. A note that
// sounds on only a little into the next (played legato) ends where the
// next starts.
#pragma once

#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// `SeparateHeldLines`: runs on the tracks as read, before their passes.
// Notes that start within a thirty-second of each other while the first
// still sounds, end within one and lie within an octave of each other
// stay one chord; a note that starts while another of its line still
// sounds goes to a line free then, the one nearest its pitch.
// A track makes at most four lines, and the import at most
// kMaxImportVoices voices: where no line is free, the line that ends
// first ends where the note starts and takes it, or, begun with the note,
// takes it into its chord for the chord's length.
void SeparateHeldLines(std::vector<ImportTrack>& tracks, const ImportTiming& timing);

}  // namespace lor
