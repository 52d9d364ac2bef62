// MIDI import: the two melodies of a staff are spelled apart. Where one
// melody's note sounds against the other's note of another key on the
// same letter and octave (a held G-flat while the other melody strikes a
// G), the two would stand at one place of the staff, where only one note
// (or a note both melodies share) can be written: one of them takes its
// other spelling (F-sharp), the whole of a note tied over alike, so that
// both are written at their keys and the tie joins two notes at one place.
// Two keys of one chord on one letter and octave (A and A-sharp struck
// together) are spelled apart the same way on a staff.
#pragma once

#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// After the notes' leans are decided (midi/ImportSpelling.h), for notes
// spelled in the key of `keySharps`, minor where `minor`; the keys of one
// chord too where `chordsToo` (staves: a chord of digits shows both).
void SpellMelodiesApart(std::vector<ImportTrack>& tracks, int keySharps, bool minor, bool chordsToo);

}  // namespace lor
