// MIDI import: bars, quantising and beat groups. After the cleaning passes
// a track is cut into bars: a note or rest that crosses a bar line is split
// into tied parts, the lengths of each bar are snapped to note values the
// score can show, long rests are split into beats, the nodes after which a
// bar line stands are marked, and so are the groups of short notes that
// fill one beat.
#pragma once

#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// `SplitNotesAtBarlines`: splits the track at its bar lines and quantises
// every bar.
void SplitNotesAtBarlines(MidiEventRing& track, const ImportTiming& timing);

// `QuantizeTrackTimes`: snaps the lengths of one bar's nodes, in order, to
// the nearest standard values, each taking what the one before it gave
// up or borrowed, never past the bar's end. What is left at the bar's end
// becomes a node of its own after the last one (a rest, or the held part
// of a tied note), which the result points at; nullptr when nothing is
// left or when `atTrackEnd` (the leftover of the last bar is dropped).
MidiEventNode* QuantizeTrackTimes(MidiEventRing& track, const std::vector<MidiEventNode*>& bar,
                                  const ImportTiming& timing, bool atTrackEnd);

// `SplitLongRests`: a rest longer than a beat becomes its remainder followed
// by whole beats.
void SplitLongRests(MidiEventRing& track, const ImportTiming& timing);

// `MarkBarlineEvents`: marks every node that ends on a bar line.
void MarkBarlineEvents(MidiEventRing& track, const ImportTiming& timing);

// `MarkBeatGroups`: marks the first, inner and last node of every run of
// short untied nodes that starts with a note on a beat and fills it.
void MarkBeatGroups(MidiEventRing& track, const ImportTiming& timing);

}  // namespace lor
