// MIDI import: the lines of a track. A voice of the score plays one line
// of chords, each chord's notes sounding together for the chord's length,
// so a track whose notes sound together without starting and ending
// together (a bass held under a run, the notes of a chord that end one
// after the other, two voices on one staff) cannot be one line: each note
// would take the length of what sounds with it. Its notes are parted into
// lines in which they follow one another or sound as chords, and every
// line after the first becomes a track of its own, after its track's, so
// that every note keeps its pitch, its start and its length; where the
// lines are written is the track's plan (midi/TrackLinePlan.h): the two
// melodies of a staff, the staves of a piano's hands, or rows of their
// own. A note that sounds on only a little into the next (played legato),
// while no other note of the track sounds on nearer the next, ends where
// the next starts. Where a hand sounds more notes at once than its lines
// may hold, a note goes on tied in another line from where its line is
// needed (MidiEventNode::TieFrom, TieOn), so it keeps its length; a chord
// of more tones struck together than a numbered chord holds is parted
// between rows.
#pragma once

#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// `SeparateHeldLines`: runs on the tracks as read, before their passes,
// and gives every track its voice and melody (ImportTrack::Voice,
// ImportTrack::Melody). Notes that start within a thirty-second of each
// other, end within one and lie within an octave of each other stay one
// chord; a rolled chord is struck with its first tone (midi/RolledChords.h). The import makes at most kMaxImportVoices voices: a track takes
// more than one only where those after it keep one each. With
// `rowsHoldOneRhythm` (numbered rows) every line takes a voice; else the
// lines of a staff share its voice.
void SeparateHeldLines(std::vector<ImportTrack>& tracks, const ImportTiming& timing, bool rowsHoldOneRhythm);

}  // namespace lor
