// MIDI import: the track analysis (`AnalyseMidiTracks`). Keeps the tracks
// that hold notes, asks for the options, settles the metre, lines the
// tracks up (start offset, equal length) and runs the cleaning, bar and
// beat passes over each; also the clef of each kept track.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

// Ticks of a whole track: before its first event and between all events.
std::int64_t TrackTicks(const MidiEventRing& track);

// The length of the longest track that holds notes (percussion tracks too).
std::int64_t LongestNoteTrack();

// `CompactNoteTracks`: keeps the first 16 tracks that hold notes and are
// not percussion tracks, in file order; the others go.
void CompactNoteTracks();

// `ApplyFileMetre` / `ApplyUserMetre`: the metre of the import (the chosen
// one, else the file's first time signature, else 4/4) and its timing.
void ApplyImportMetre();

// Shows the options window, then prepares every kept track: the notes it
// holds on under others parted into tracks of their own after it
// (midi/HeldLines.h), the chosen empty beats before its start, padding
// with rests to the end of the bar in which `longest` (the longest note
// track before the start beats) ends, and the passes in their order.
void AnalyseMidiTracks(std::int64_t longest);

// The pitch class of the lowest note of the last chord of the analysed
// tracks; -1 when they hold no note.
int FinalBassPitchClass(const std::vector<ImportTrack>& tracks);

// The passes over one track, in their order.
void AnalyseTrack(MidiEventRing& track);

// The rests that lie wholly within the first `beats` ticks of an analysed
// track, before its first note: the beats the import put before a pickup.
void MarkRestsBeforeMusic(MidiEventRing& track, std::int64_t beats);

// `ChooseTrackClefs`: per kept track, the clef of its register in
// VoiceKeyCodes: the bass clef (2) when its notes need fewer ledger lines
// on the bass staff than on the treble staff, else the treble clef (0).
void ChooseTrackClefs();

}  // namespace lor
