// MIDI import: grace notes. A file plays an ornament before a note as one
// to four very short notes, each a thirty-second or shorter, right before
// the note (LilyPond plays them before the beat, taking their time from the
// note or rest before; abc2midi on the beat, taking it from the note). Such
// notes would snap to no length and become tones of the note's chord; they
// are taken out of the track instead and kept on the note they ornament,
// which the placement writes as grace notes ("倚音") before it.
#pragma once

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// `TakeOutGraceNotes`: finds the grace notes of a track of note starts and
// ends (before `MergeToStandardLengths`), keeps their keys on the note they
// lead to (MidiEventNode::Graces), and gives their time to the node before
// them (played before the beat) or to that note (played on the beat). A
// short note is taken for a grace note only where its time, added there,
// turns a length no single note value shows into one that does; real
// thirty-seconds keep their place.
void TakeOutGraceNotes(MidiEventRing& track, const ImportTiming& timing);

}  // namespace lor
