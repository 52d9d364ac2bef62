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

// Where the last note of the tracks that hold notes ends (percussion
// tracks too): the silence a file keeps after it is no part of the piece.
std::int64_t EndOfLastNote();

// `CompactNoteTracks`: keeps the first 16 tracks that hold notes and are
// not percussion tracks, in file order; the others go, and those of them
// that hold notes are noted (MidiImportState::TracksBeyondVoices) for the
// message that tells what was left out.
void CompactNoteTracks();

// `ApplyFileMetre` / `ApplyUserMetre`: the metre of the import (the chosen
// one, else the file's first time signature, else 4/4) and its timing.
void ApplyImportMetre();

// Shows the options window, then prepares every kept track: its times as
// played brought to the sixteenths near them (midi/PlayedTimes.h), the
// notes it holds on under others parted into tracks of their own after it
// (midi/HeldLines.h), the chosen empty beats before its start, its length
// brought to the end of the bar in which `lastNoteEnd` (EndOfLastNote,
// before the start beats) lies, with rests or by leaving out the silence
// after its last note, and the passes in their order.
void AnalyseMidiTracks(std::int64_t lastNoteEnd);

// The pitch class of the lowest note of the last chord of the analysed
// tracks; -1 when they hold no note.
int FinalBassPitchClass(const std::vector<ImportTrack>& tracks);

// The passes over one track, in their order; its music begins
// `musicStart` ticks from its start, after the time put before a pickup.
void AnalyseTrack(MidiEventRing& track, std::int64_t musicStart = 0);

// The rests that lie wholly within the first `beats` ticks of an analysed
// track, before its first note: the beats the import put before a pickup.
void MarkRestsBeforeMusic(MidiEventRing& track, std::int64_t beats);

// The clefs of imported voices (VoiceKeyCodes).
inline constexpr int kImportTrebleClef = 0;
inline constexpr int kImportBassClef = 2;

// Ledger lines a key needs on the staff of that clef.
int LedgerLinesOnStaff(int key, int clef);

// `ChooseTrackClefs`: per voice, the clef of its tracks' register in
// VoiceKeyCodes: the bass clef (2) when their notes need fewer ledger
// lines on the bass staff than on the treble staff, else the treble clef
// (0).
void ChooseTrackClefs();

}  // namespace lor
