// MIDI import: cutting a node of a track's event ring into parts, for the
// passes that split notes and rests at bar lines, at beats and at the parts
// of a triplet.
#pragma once

#include <cstdint>

#include "midi/MidiEventRing.h"

namespace lor {

// A node after `after` that goes on with `source`'s event for `ticks`.
MidiEventNode& InsertPartAfter(MidiEventRing& track, MidiEventNode& after, const MidiEventNode& source,
                               std::int32_t ticks);

// Cuts `tail` ticks off the end of the node `a` into a node of their own
// after it: tied on from it where `a` is a note, but a rest where the note
// had stopped sounding before the cut (the silence the cleaning gave it,
// `Filled`, reaches back past it).
MidiEventNode& CutOffTail(MidiEventRing& track, MidiEventNode& a, std::int32_t tail);

}  // namespace lor
