// MIDI import: bars, quantising and beat groups. After the cleaning passes
// a track is cut into bars: a note or rest that crosses a bar line is split
// into tied parts, the nodes of each bar are snapped to note values the
// score can show (tied where one value cannot show a length), long rests
// are split into beats, the nodes after which a bar line stands are
// marked, and so are the groups of short notes that fill one beat.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// `SplitNotesAtBarlines`: splits the track at its bar lines and quantises
// every bar.
void SplitNotesAtBarlines(MidiEventRing& track, const ImportTiming& timing);

// The shortest span, in ticks, of the triplets the bars of the metre are
// searched for; 0 where there are none.
std::int64_t ShortestTripletSpan(const ImportTiming& timing);

// `QuantizeTrackTimes`: snaps where each of one bar's nodes ends to the
// nearest sixteenth (a beat in three keeps its thirds), never past the
// bar's end, and writes a length no single note value shows as several:
// tied notes, or rests one after the other. Returns the node that now ends
// the bar; the last bar of a track (`atTrackEnd`) ends where its last node
// does.
MidiEventNode* QuantizeTrackTimes(MidiEventRing& track, const std::vector<MidiEventNode*>& bar,
                                  const ImportTiming& timing, bool atTrackEnd);

// `SplitLongRests`: rests are written, like notes, beat by beat (the beats
// of ImportTiming::GroupTicks): the
// silence between two notes of a bar is cut at the beats it passes, each
// whole beat is a rest of its own (in a compound metre or a simple one of
// four beats two beats from the bar's first or third beat stay one rest, a
// dotted one when compound), and the part of a beat a rest leaves is
// written with rests that each start on a multiple of their own value (a
// dotted one only from the beat, and in a compound beat not where the
// rests show the beat's eighths; in a compound beat what reaches the
// beat's end from one of its eighths is one rest when one value shows it,
// and a rest that starts between two eighths ends on the next). A silence
// is also cut where the music begins, `musicStart` ticks from the track's
// start after the time put before a pickup, so that the pickup's bar shows
// its own rests.
void SplitLongRests(MidiEventRing& track, const ImportTiming& timing, std::int64_t musicStart = 0);

// The silence a track leaves after its last bar, too short to be written
// (less than a thirty-second: a note-off a tick late), is no part of the
// piece: it goes, so that the final bar follows the last bar.
void DropSliversAfterTheLastBar(MidiEventRing& track, const ImportTiming& timing);

// `MarkBarlineEvents`: marks every node that ends on a bar line.
void MarkBarlineEvents(MidiEventRing& track, const ImportTiming& timing);

// `MarkBeatGroups`: marks the first, inner and last node of every run of
// short untied nodes that starts with a note on a beat and fills it; the
// group ends on its last note.
// The two notes of a triplet of eighths or shorter beside a rest that
// begins or ends it are a group too.
void MarkBeatGroups(MidiEventRing& track, const ImportTiming& timing);

// `EndBeatGroupsOnANote`: a group that a rest at the beat's end closes
// ends on the note before the rest, and the rest is no member; a group
// left with one note is none. Part of `MarkBeatGroups`.
void EndBeatGroupsOnANote(MidiEventRing& track);

// `MarkBeatOpenings`: a beat that `MarkBeatGroups` left ungrouped, a note
// held across its end or a rest cutting it short, still beams the short
// untied notes it opens with, as an engraver beams the sixteenths and the
// eighth before a dotted quarter that starts off the beat.
void MarkBeatOpenings(MidiEventRing& track, const ImportTiming& timing);

}  // namespace lor
