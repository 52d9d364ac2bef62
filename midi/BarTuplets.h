// MIDI import, part of `QuantizeTrackTimes` (midi/BarQuantising.h): runs
// of five, six or seven notes played evenly over half a beat, a beat or two
// (a quintuplet, a sextuplet of thirty-seconds, a septuplet, a trill in
// such notes). The score holds them as tuplets of n notes in the time of
// four: each note is written as a quarter of the span and played as its
// n-th part. Triplets, and six notes to a beat as two triplets, are
// midi/BarTriplets.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// The notes a tuplet of the score can hold besides three: n in the time of
// four.
inline constexpr int kFewestTupletNotes = 5, kMostTupletNotes = 7;

// A tuplet of five to seven notes from bar[i], which starts at `placed`
// after snapping: each part a note (chord tones of no length go with the
// note after them) struck where its part is due, sounding to the next part
// or stopping early, the last one ending with the span. The parts take
// their exact share of the span and their marks (`Triplet` first, inside,
// last; `TripletSixths` the span; `TupletNotes` n); the silences between
// them take no time. `onset` is where each node starts as played. Returns
// the index of the tuplet's last node, or i when there is none; `sixths`,
// the sixths of a beat of the span found.
// The shortest span searched for such tuplets, whose notes may stand
// closer than the finest grid; 0 when none is.
std::int64_t ShortestTupletSpan(const ImportTiming& timing);

std::size_t MarkTupletOfMany(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset,
                             std::size_t i, std::int64_t placed, const ImportTiming& timing, int& sixths);

}  // namespace lor
