// MIDI import, part of `QuantizeTrackTimes` (midi/BarQuantising.h): notes
// and rests cut so that a triplet's parts show. A note held into a
// triplet, held out of it or over several of its parts is cut into tied
// parts where a triplet is then found (midi/BarTriplets.h), and put back
// whole where none is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// A note held into a triplet: bar[i], a note that starts before a beat
// line (or a half beat's) and ends a third of one beat, of two or of half
// a beat after it, where the triplet's second part starts, or two thirds,
// where its third starts. It is cut at the line into two tied parts, so
// that the part after the line is the triplet's first (the triplet's last
// note may be held out of it too), or its first two (CutAcrossTripletParts
// cuts them apart; the bar starts `barStart` ticks after the first). A
// rest that so opens a triplet is cut alike, into two rests (the silence
// of a line before a half beat's triplet that begins with a rest). A note
// or rest that no triplet follows so is left whole.
void CutNoteHeldIntoTriplet(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                            std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                            std::int64_t barStart, const ImportTiming& timing);

// A note held out of a triplet: the triplet of one beat, of two or of half
// a beat, from bar[i] on the beat (or half beat) `placed` ends with a note
// that starts where its third part is due and sounds on past the
// triplet's end (its other notes coming in over a note held under them in
// another line, the last of them held with it). That note is cut at the triplet's end into two tied
// parts, so that the part before is the triplet's third. Returns whether
// such a triplet was found.
bool CutNoteHeldOutOfTriplet(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                             std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                             const ImportTiming& timing);

// A triplet whose notes and rests each fill parts of it: of one beat, of
// two or of half a beat (one note value of a compound metre; TripletSpans)
// from bar[i] on the beat or half beat `placed` of the bar that starts
// `barStart` ticks from the first, in which every note and every rest but
// one that goes on from a rest starts where it does, a third or two thirds
// into it, a note at least on a third; or only a rest on the second third
// after a note held over two parts, where other lines strike both thirds
// (the note held beside a triplet of another melody). A node that
// goes on over the start of a part where nothing starts is cut there into
// two, tied where it is a note (a note held over parts of the triplet: two
// parts and one, one and two, a rest of two parts before a note), and the
// cuts are kept where a triplet is then found, also with a note held out
// of it (CutNoteHeldOutOfTriplet); else the nodes are put back whole.
// Returns whether a triplet was found.
bool CutAcrossTripletParts(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                           std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                           std::int64_t barStart, const ImportTiming& timing);

}  // namespace lor
