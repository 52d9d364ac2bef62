// MIDI import, part of `QuantizeTrackTimes` (midi/BarQuantising.h): the
// triplets of a bar. A bar's nodes are searched, beat by beat, for three
// parts that start a third of a span apart, the spans the metre allows;
// the parts found take their exact share of the span and their marks. The
// cuts that let a triplet's parts show are in midi/TripletCuts.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// The spans, in sixths of a beat, that a triplet of the metre may fill, in
// the order they are tried: such beats one, two or half of one; in a
// compound metre one of its note values (sixteenth triplets in 6/8).
std::span<const int> TripletSpans(const ImportTiming& timing);

// One silence of the file can end one beat in three and begin the next,
// or fill the beats before one that begins with a rest: a rest that starts
// or ends a third into a beat is cut at the beat line it crosses there, so
// that the beat in three on either side has a rest of its own. Fills
// `cut` with the bar's nodes and the new ones, and `played` with where
// they start as played (PlayedOnsets).
void CutRestsAtBeatsInThree(MidiEventRing& track, const std::vector<MidiEventNode*>& bar, const ImportTiming& timing,
                            std::vector<MidiEventNode*>& cut, std::vector<std::int64_t>& played);

// The parts of a triplet found in a bar: the nodes that start its three
// parts, and its last node.
struct TripletParts {
  std::size_t parts[3] = {0, 0, 0};
  std::size_t last = 0;
};

// Beats split in three equal parts (triplets): three parts (not all rests)
// that start on a beat, a third and two thirds into a span the metre
// allows (TripletSpans, `sixths` sixths of a beat): one beat, two beats
// (quarter triplets in 4/4) or half a beat from a beat or its middle
// (sixteenth triplets in 2/4, six notes to a beat as two such) in a simple
// metre of any note value, one note value of a compound metre (sixteenth
// triplets in 6/8). They end with the span, each within a
// sixteenth of the beat or of the span where shorter; a note may stop
// sounding early (played short), by a quarter of its part at most, or
// with `earlyRests` by any part of it. A part is a node longer than that sixteenth, untied but for the first, which may
// end a note tied to it from before (a note held into the triplet), and
// the last, which may begin a note tied on (held out of it); the slivers
// between, and a rest that ends before the next part is due, are
// no part of the music, and zero-length chord tones go with the part after
// them. The first part is bar[i], which starts at `placed` after snapping;
// `onset` is where each node starts as played (`PlayedOnsets`). Only
// looks: false when the beats are no triplet.
bool FindTripletOf(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, std::size_t i,
                   std::int64_t placed, const ImportTiming& timing, int sixths, TripletParts& found,
                   bool earlyRests = true);

// A triplet of the spans the metre allows (TripletSpans), the first found;
// `sixths`, the sixths of a beat of the one found.
std::size_t MarkFirstTriplet(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset,
                             std::size_t i, std::int64_t placed, const ImportTiming& timing, int& sixths, bool earlyRests);

// A triplet whose parts start as they are due, the first found in the
// order of the metre's spans (TripletSpans); `sixths`, the sixths of a
// beat of the one found. A note may be played a little short; three struck
// notes of a beat or less may be played shorter still (staccato), for
// their notes start where the parts are due, which reads better than
// shorter triplets with rests between or a note tied across their join.
// (Over two beats such notes are more likely two triplets of a beat, each
// with a note over two parts.) Returns i when there is none.
std::size_t MarkTripletAsDue(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset,
                             std::size_t i, std::int64_t placed, const ImportTiming& timing, int& sixths);

}  // namespace lor
